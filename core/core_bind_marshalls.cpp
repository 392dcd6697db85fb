#include "core/core_bind.h"

#include "core/crypto/crypto_core.h"
#include "core/io/marshalls.h"
#include "core/object/class_db.h"

namespace CoreBind {

Marshalls *Marshalls::singleton = nullptr;

// Standard Base64 with padding and no line breaks; empty on failure.
static String _b64_encode(const uint8_t *p_src, size_t p_len) {
	if (p_len == 0) {
		return String();
	}
	Vector<uint8_t> out;
	out.resize((p_len + 2) / 3 * 4 + 1);
	size_t written = 0;
	if (CryptoCore::b64_encode(out.ptrw(), out.size(), &written, p_src, p_len) != OK) {
		return String();
	}
	String ret;
	ret.append_ascii(Span<char>((const char *)out.ptr(), written));
	return ret;
}

String Marshalls::variant_to_base64(const Variant &p_var, bool p_full_objects) {
	int len;
	Error err = encode_variant(p_var, nullptr, len, p_full_objects);
	ERR_FAIL_COND_V_MSG(err != OK, "", "Error when trying to encode Variant.");

	Vector<uint8_t> buff;
	buff.resize(len);
	uint8_t *w = buff.ptrw();

	err = encode_variant(p_var, &w[0], len, p_full_objects);
	ERR_FAIL_COND_V_MSG(err != OK, "", "Error when trying to encode Variant.");

	String ret = _b64_encode(&w[0], len);
	ERR_FAIL_COND_V(ret.is_empty(), ret);
	return ret;
}

// Decodes Base64 text into bytes; false on text outside the alphabet.
static bool _b64_decode(const String &p_str, Vector<uint8_t> &r_buf, size_t &r_len, int p_extra) {
	const CharString cstr = p_str.ascii();
	const size_t strlen = cstr.length();
	r_buf.resize(strlen / 4 * 3 + p_extra);
	r_len = 0;
	return CryptoCore::b64_decode(r_buf.ptrw(), r_buf.size(), &r_len, (const uint8_t *)cstr.get_data(), strlen) == OK;
}

Variant Marshalls::base64_to_variant(const String &p_str, bool p_allow_objects) {
	Vector<uint8_t> buf;
	size_t len = 0;
	ERR_FAIL_COND_V(!_b64_decode(p_str, buf, len, 1), Variant());

	Variant v;
	const Error err = decode_variant(v, buf.ptr(), len, nullptr, p_allow_objects);
	ERR_FAIL_COND_V_MSG(err != OK, Variant(), "Error when trying to decode Variant.");
	return v;
}

String Marshalls::raw_to_base64(const Vector<uint8_t> &p_arr) {
	String ret = _b64_encode(p_arr.ptr(), p_arr.size());
	ERR_FAIL_COND_V(ret.is_empty(), ret);
	return ret;
}

Vector<uint8_t> Marshalls::base64_to_raw(const String &p_str) {
	Vector<uint8_t> buf;
	size_t len = 0;
	ERR_FAIL_COND_V(!_b64_decode(p_str, buf, len, 1), Vector<uint8_t>());
	buf.resize(len);
	return buf;
}

String Marshalls::utf8_to_base64(const String &p_str) {
	if (p_str.is_empty()) {
		return String();
	}
	const CharString cstr = p_str.utf8();
	String ret = _b64_encode((const unsigned char *)cstr.get_data(), cstr.length());
	ERR_FAIL_COND_V(ret.is_empty(), ret);
	return ret;
}

String Marshalls::base64_to_utf8(const String &p_str) {
	Vector<uint8_t> buf;
	size_t len = 0;
	ERR_FAIL_COND_V(!_b64_decode(p_str, buf, len, 2), String());
	buf.write[len] = 0;
	return String::utf8((const char *)buf.ptr());
}

void Marshalls::_bind_methods() {
	ClassDB::bind_method(D_METHOD("variant_to_base64", "variant", "full_objects"), &Marshalls::variant_to_base64, DEFVAL(false));
	ClassDB::bind_method(D_METHOD("base64_to_variant", "base64_str", "allow_objects"), &Marshalls::base64_to_variant, DEFVAL(false));

	ClassDB::bind_method(D_METHOD("raw_to_base64", "array"), &Marshalls::raw_to_base64);
	ClassDB::bind_method(D_METHOD("base64_to_raw", "base64_str"), &Marshalls::base64_to_raw);

	ClassDB::bind_method(D_METHOD("utf8_to_base64", "utf8_str"), &Marshalls::utf8_to_base64);
	ClassDB::bind_method(D_METHOD("base64_to_utf8", "base64_str"), &Marshalls::base64_to_utf8);
}

} // namespace CoreBind
