#include "core/io/file_access.h"
#include "core/math/half_float.h"

#include "core/crypto/crypto_core.h"
#include "core/error/error_macros.h"
#include "core/io/dir_access.h"
#include "core/io/file_access_compressed.h"
#include "core/io/file_access_encrypted.h"
#include "core/io/file_access_pack.h"
#include "core/io/marshalls.h"
#include "core/io/project_paths.h"
#include "core/object/class_db.h"
#include "core/os/os.h"
#include "core/os/time.h"

#include <cstring>

FileAccess::CreateFunc FileAccess::create_func[ACCESS_MAX] = {};
bool FileAccess::backup_save = false;
FileAccess::FileCloseFailNotify FileAccess::close_fail_notify = nullptr;
thread_local Error FileAccess::last_file_open_error = OK;

static String _hex_digest(const unsigned char *p_bytes, int p_len) {
	static const char hex[] = "0123456789abcdef";
	String s;
	for (int i = 0; i < p_len; i++) {
		s += char32_t(hex[p_bytes[i] >> 4]);
		s += char32_t(hex[p_bytes[i] & 0xF]);
	}
	return s;
}

static bool _packs_active() {
	return PackedData::get_singleton() && !PackedData::get_singleton()->is_disabled();
}

FileAccess::~FileAccess() {
	if (is_temp && !keep_temp && exists(temp_file_path)) {
		DirAccess::remove_absolute(temp_file_path);
	}
}

/* Opening */

FileAccess::CreateFunc FileAccess::get_create_func(AccessType p_access) {
	ERR_FAIL_INDEX_V(p_access, ACCESS_MAX, nullptr);
	return create_func[p_access];
}

Ref<FileAccess> FileAccess::create(AccessType p_access) {
	ERR_FAIL_INDEX_V(p_access, ACCESS_MAX, nullptr);
	ERR_FAIL_NULL_V(create_func[p_access], nullptr);

	Ref<FileAccess> ret = create_func[p_access]();
	ret->_set_access_type(p_access);
	return ret;
}

Ref<FileAccess> FileAccess::create_for_path(const String &p_path) {
	if (p_path.begins_with("res://") || p_path.begins_with("uid://")) {
		return create(ACCESS_RESOURCES);
	} else if (p_path.begins_with("user://")) {
		return create(ACCESS_USERDATA);
	} else if (p_path.begins_with("pipe://")) {
		return create(ACCESS_PIPE);
	}
	return create(ACCESS_FILESYSTEM);
}

Ref<FileAccess> FileAccess::open(const String &p_path, int p_mode_flags, Error *r_error) {
	if (!(p_mode_flags & WRITE) && !(p_mode_flags & SKIP_PACK) && _packs_active()) {
		Ref<FileAccess> ret = PackedData::get_singleton()->try_open_path(p_path);
		if (ret.is_valid()) {
			if (r_error) {
				*r_error = OK;
			}
			return ret;
		}
	}

	Ref<FileAccess> ret = create_for_path(p_path);
	if (ret.is_null()) {
		if (r_error) {
			*r_error = ERR_FILE_CANT_OPEN;
		}
		return Ref<FileAccess>();
	}
	const Error err = ret->open_internal(p_path, p_mode_flags & ~SKIP_PACK);
	if (r_error) {
		*r_error = err;
	}
	if (err != OK) {
		ret.unref();
	}
	return ret;
}

Ref<FileAccess> FileAccess::_open(const String &p_path, ModeFlags p_mode_flags) {
	Error err = OK;
	Ref<FileAccess> fa = open(p_path, p_mode_flags, &err);
	last_file_open_error = err;
	if (err) {
		return Ref<FileAccess>();
	}
	return fa;
}

Error FileAccess::get_open_error() {
	return last_file_open_error;
}

Ref<FileAccess> FileAccess::open_encrypted(const String &p_path, ModeFlags p_mode_flags, const Vector<uint8_t> &p_key, const Vector<uint8_t> &p_iv) {
	Ref<FileAccess> fa = _open(p_path, p_mode_flags);
	if (fa.is_null()) {
		return fa;
	}

	Ref<FileAccessEncrypted> fae;
	fae.instantiate();
	const Error err = fae->open_and_parse(fa, p_key, (p_mode_flags == WRITE) ? FileAccessEncrypted::MODE_WRITE_AES256 : FileAccessEncrypted::MODE_READ, true, p_iv);
	last_file_open_error = err;
	if (err) {
		return Ref<FileAccess>();
	}
	return fae;
}

Ref<FileAccess> FileAccess::open_encrypted_pass(const String &p_path, ModeFlags p_mode_flags, const String &p_pass) {
	Ref<FileAccess> fa = _open(p_path, p_mode_flags);
	if (fa.is_null()) {
		return fa;
	}

	Ref<FileAccessEncrypted> fae;
	fae.instantiate();
	const Error err = fae->open_and_parse_password(fa, p_pass, (p_mode_flags == WRITE) ? FileAccessEncrypted::MODE_WRITE_AES256 : FileAccessEncrypted::MODE_READ);
	last_file_open_error = err;
	if (err) {
		return Ref<FileAccess>();
	}
	return fae;
}

Ref<FileAccess> FileAccess::open_compressed(const String &p_path, ModeFlags p_mode_flags, CompressionMode p_compress_mode) {
	Ref<FileAccessCompressed> fac;
	fac.instantiate();
	fac->configure("VCPF", (Compression::Mode)p_compress_mode);
	const Error err = fac->open_internal(p_path, p_mode_flags);
	last_file_open_error = err;
	if (err) {
		return Ref<FileAccess>();
	}
	return fac;
}

bool FileAccess::exists(const String &p_name) {
	if (_packs_active() && PackedData::get_singleton()->has_path(p_name)) {
		return true;
	}
	Ref<FileAccess> f = create_for_path(p_name);
	if (f.is_null()) {
		return false;
	}
	return f->file_exists(p_name);
}

void FileAccess::_set_access_type(AccessType p_access) {
	_access_type = p_access;
}

String FileAccess::fix_path(const String &p_path) const {
	const String r_path = p_path.replace("\\", "/");

	switch (_access_type) {
		case ACCESS_RESOURCES: {
			if (!ProjectPaths::has_project_settings()) {
				return r_path;
			}
			String path = r_path;
			if (path.begins_with("uid://")) {
				String resolved;
				if (ProjectPaths::uid_to_path_func && ProjectPaths::uid_to_path_func(path, resolved)) {
					path = resolved.replace("\\", "/");
				} else {
					return String();
				}
			}
			if (path.begins_with("res://")) {
				return ProjectPaths::replace_root(path, "res://", ProjectPaths::get_resource_path());
			}
			return path;
		}
		case ACCESS_USERDATA: {
			if (r_path.begins_with("user://")) {
				const String data_dir = OS::get_singleton() ? OS::get_singleton()->get_user_data_dir() : String();
				return ProjectPaths::replace_root(r_path, "user://", data_dir);
			}
		} break;
		case ACCESS_PIPE:
		case ACCESS_FILESYSTEM:
		case ACCESS_MAX:
			break;
	}
	return r_path;
}

/* Typed reading */

uint8_t FileAccess::get_8() const {
	uint8_t data = 0;
	get_buffer(&data, sizeof(uint8_t));
	return data;
}

uint16_t FileAccess::get_16() const {
	uint8_t b[2] = { 0, 0 };
	get_buffer(b, 2);
	uint16_t data = uint16_t(b[0]) | (uint16_t(b[1]) << 8);
	if (big_endian) {
		data = BSWAP16(data);
	}
	return data;
}

uint32_t FileAccess::get_32() const {
	uint8_t b[4] = { 0, 0, 0, 0 };
	get_buffer(b, 4);
	uint32_t data = 0;
	for (int i = 0; i < 4; i++) {
		data |= uint32_t(b[i]) << (8 * i);
	}
	if (big_endian) {
		data = BSWAP32(data);
	}
	return data;
}

uint64_t FileAccess::get_64() const {
	uint8_t b[8] = {};
	get_buffer(b, 8);
	uint64_t data = 0;
	for (int i = 0; i < 8; i++) {
		data |= uint64_t(b[i]) << (8 * i);
	}
	if (big_endian) {
		data = BSWAP64(data);
	}
	return data;
}

float FileAccess::get_half() const {
	return half_to_float(get_16());
}

float FileAccess::get_float() const {
	const uint32_t bits = get_32();
	float f;
	memcpy(&f, &bits, 4);
	return f;
}

double FileAccess::get_double() const {
	const uint64_t bits = get_64();
	double d;
	memcpy(&d, &bits, 8);
	return d;
}

real_t FileAccess::get_real() const {
	if (real_as_double) {
		return (real_t)get_double();
	}
	return get_float();
}

Vector<uint8_t> FileAccess::get_buffer(int64_t p_length) const {
	Vector<uint8_t> data;
	ERR_FAIL_COND_V_MSG(p_length < 0, data, "Length of buffer cannot be smaller than 0.");
	if (p_length == 0) {
		return data;
	}

	const Error err = data.resize(p_length);
	ERR_FAIL_COND_V_MSG(err != OK, data, vformat("Can't resize data to %d elements.", p_length));

	const uint64_t len = get_buffer(data.ptrw(), p_length);
	if (len == UINT64_MAX) {
		return Vector<uint8_t>();
	}
	if (len < (uint64_t)p_length) {
		data.resize(len);
	}
	return data;
}

namespace {

// Collects one line; short lines stay in the inline array.
class CharBuffer {
	Vector<char> heap_bytes;
	char stack_bytes[256];
	char *buffer = stack_bytes;
	int64_t capacity = 256;
	int64_t written = 0;

	bool grow() {
		if (heap_bytes.resize(next_power_of_2((uint64_t)(written + 1))) != OK) {
			return false;
		}
		if (buffer == stack_bytes) {
			memcpy(heap_bytes.ptrw(), stack_bytes, written);
		}
		buffer = heap_bytes.ptrw();
		capacity = heap_bytes.size();
		ERR_FAIL_COND_V(written >= capacity, false);
		return true;
	}

public:
	void push_back(char p_byte) {
		if (written >= capacity) {
			ERR_FAIL_COND(!grow());
		}
		buffer[written++] = p_byte;
	}

	const char *get_data() const { return buffer; }
};

} // namespace

String FileAccess::get_line() const {
	CharBuffer line;

	uint8_t c = get_8();
	while (!eof_reached()) {
		if (c == '\n' || c == '\0' || get_error() != OK) {
			break;
		} else if (c == '\r') {
			const uint64_t p = get_position() - 1;
			c = get_8();
			if (c != '\n') {
				// A lone carriage return: read it again so that the next
				// read starts at the byte after it.
				const_cast<FileAccess *>(this)->seek(p);
				get_8();
			}
			break;
		}
		line.push_back(char(c));
		c = get_8();
	}
	line.push_back(0);
	return String::utf8(line.get_data());
}

String FileAccess::get_token() const {
	CharBuffer token;
	int64_t count = 0;

	uint8_t c = get_8();
	while (!eof_reached()) {
		if (c <= ' ') {
			if (count > 0) {
				break;
			}
		} else {
			token.push_back(char(c));
			count++;
		}
		c = get_8();
	}
	token.push_back(0);
	return String::utf8(token.get_data());
}

Vector<String> FileAccess::get_csv_line(const String &p_delim) const {
	ERR_FAIL_COND_V_MSG(p_delim.length() != 1, Vector<String>(), "Only single character delimiters are supported to parse CSV lines.");
	ERR_FAIL_COND_V_MSG(p_delim[0] == '"', Vector<String>(), "The double quotation mark character (\") is not supported as a delimiter for CSV lines.");

	String line;
	int qc = 0;
	do {
		if (eof_reached()) {
			break;
		}
		line += get_line() + "\n";
		qc = 0;
		for (int i = 0; i < line.length(); i++) {
			if (line[i] == '"') {
				qc++;
			}
		}
	} while (qc % 2);

	if (!line.is_empty()) {
		line = line.substr(0, line.length() - 1);
	}

	Vector<String> strings;
	bool in_quote = false;
	String current;
	const char32_t delim = p_delim[0];
	for (int i = 0; i < line.length(); i++) {
		const char32_t c = line[i];
		if (!in_quote && c == delim) {
			strings.push_back(current);
			current = String();
		} else if (c == '"') {
			if (in_quote && i + 1 < line.length() && line[i + 1] == '"') {
				current += '"';
				i++;
			} else {
				in_quote = !in_quote;
			}
		} else {
			current += c;
		}
	}

	if (in_quote) {
		WARN_PRINT(vformat("Reached end of file before closing '\"' in CSV file '%s'.", get_path()));
	}

	strings.push_back(current);
	return strings;
}

String FileAccess::get_as_utf8_string(bool p_skip_cr) const {
	Vector<uint8_t> sourcef;
	const uint64_t len = get_length();
	ERR_FAIL_COND_V(sourcef.resize(len + 1) != OK, String());

	uint8_t *w = sourcef.ptrw();
	const uint64_t r = get_buffer(w, len);
	ERR_FAIL_COND_V(r != len, String());
	w[len] = 0;

	String s = String::utf8((const char *)w, (int)len);
	if (p_skip_cr) {
		s = s.remove_char('\r');
	}
	return s;
}

String FileAccess::get_as_text(bool p_skip_cr) const {
	const uint64_t original_pos = get_position();
	const_cast<FileAccess *>(this)->seek(0);
	const String text = get_as_utf8_string(p_skip_cr);
	const_cast<FileAccess *>(this)->seek(original_pos);
	return text;
}

String FileAccess::get_pascal_string() {
	const uint32_t sl = get_32();
	// The stored length is checked against what the file still holds, so a
	// damaged length never allocates more than the file.
	const uint64_t length = get_length();
	const uint64_t position = get_position();
	const uint64_t left = position < length ? length - position : 0;
	uint64_t n = sl;
	if (n > left) {
		ERR_PRINT(vformat("Pascal string length %d exceeds the %d bytes left in the file.", (int64_t)sl, (int64_t)left));
		n = left;
	}
	Vector<char> cs;
	ERR_FAIL_COND_V(cs.resize(n + 1) != OK, String());
	const uint64_t r = get_buffer((uint8_t *)cs.ptrw(), n);
	const uint64_t got = (r == UINT64_MAX) ? 0 : MIN(r, n);
	cs.write[got] = 0;
	return String::utf8(cs.ptr(), (int)got);
}

Variant FileAccess::get_var(bool p_allow_objects) const {
	const uint32_t len = get_32();
	// Read in steps so that a damaged length never allocates more than the
	// file delivers.
	constexpr uint64_t STEP = 1 << 20;
	Vector<uint8_t> buff;
	uint64_t got = 0;
	while (got < len) {
		const uint64_t want = MIN(uint64_t(len) - got, STEP);
		ERR_FAIL_COND_V(buff.resize(got + want) != OK, Variant());
		const uint64_t r = get_buffer(buff.ptrw() + got, want);
		if (r == UINT64_MAX) {
			break;
		}
		got += MIN(r, want);
		if (r < want) {
			break;
		}
	}
	ERR_FAIL_COND_V_MSG(got != len, Variant(), vformat("Read %d bytes of a %d-byte value.", (int64_t)got, (int64_t)len));

	Variant v;
	const Error err = decode_variant(v, buff.ptr(), (int)MIN(uint64_t(len), uint64_t(INT32_MAX)), nullptr, p_allow_objects, 0);
	ERR_FAIL_COND_V_MSG(err != OK, Variant(), "Error when trying to decode Variant.");
	return v;
}

/* Typed writing */

bool FileAccess::store_8(uint8_t p_dest) {
	return store_buffer(&p_dest, sizeof(uint8_t));
}

bool FileAccess::store_16(uint16_t p_dest) {
	if (big_endian) {
		p_dest = BSWAP16(p_dest);
	}
	const uint8_t b[2] = { uint8_t(p_dest & 0xFF), uint8_t(p_dest >> 8) };
	return store_buffer(b, 2);
}

bool FileAccess::store_32(uint32_t p_dest) {
	if (big_endian) {
		p_dest = BSWAP32(p_dest);
	}
	uint8_t b[4];
	for (int i = 0; i < 4; i++) {
		b[i] = uint8_t(p_dest >> (8 * i));
	}
	return store_buffer(b, 4);
}

bool FileAccess::store_64(uint64_t p_dest) {
	if (big_endian) {
		p_dest = BSWAP64(p_dest);
	}
	uint8_t b[8];
	for (int i = 0; i < 8; i++) {
		b[i] = uint8_t(p_dest >> (8 * i));
	}
	return store_buffer(b, 8);
}

bool FileAccess::store_half(float p_dest) {
	return store_16(float_to_half(p_dest));
}

bool FileAccess::store_float(float p_dest) {
	uint32_t bits;
	memcpy(&bits, &p_dest, 4);
	return store_32(bits);
}

bool FileAccess::store_double(double p_dest) {
	uint64_t bits;
	memcpy(&bits, &p_dest, 8);
	return store_64(bits);
}

bool FileAccess::store_real(real_t p_real) {
	return store_float(p_real);
}

bool FileAccess::store_string(const String &p_string) {
	if (p_string.is_empty()) {
		return true;
	}
	const CharString cs = p_string.utf8();
	return store_buffer((const uint8_t *)cs.ptr(), cs.length());
}

bool FileAccess::store_line(const String &p_line) {
	return store_string(p_line) && store_8('\n');
}

bool FileAccess::store_csv_line(const Vector<String> &p_values, const String &p_delim) {
	ERR_FAIL_COND_V(p_delim.length() != 1, false);

	String line;
	const int size = p_values.size();
	for (int i = 0; i < size; ++i) {
		String value = p_values[i];
		if (value.contains_char('"') || value.contains(p_delim) || value.contains_char('\n')) {
			value = "\"" + value.replace("\"", "\"\"") + "\"";
		}
		if (i < size - 1) {
			value += p_delim;
		}
		line += value;
	}
	return store_line(line);
}

bool FileAccess::store_pascal_string(const String &p_string) {
	const CharString cs = p_string.utf8();
	return store_32(cs.length()) && store_buffer((const uint8_t *)cs.ptr(), cs.length());
}

bool FileAccess::store_var(const Variant &p_var, bool p_full_objects) {
	Vector<uint8_t> buff;
	const Error err = encode_variant_to_bytes(p_var, buff, p_full_objects);
	ERR_FAIL_COND_V_MSG(err != OK, false, "Error when trying to encode Variant.");
	return store_32(uint32_t(buff.size())) && store_buffer(buff);
}

bool FileAccess::store_buffer(const Vector<uint8_t> &p_buffer) {
	const uint64_t len = p_buffer.size();
	if (len == 0) {
		return true;
	}
	return store_buffer(p_buffer.ptr(), len);
}

/* Attributes of a path */

#define FA_PATH_QUERY(m_pack_result, m_no_access_result, m_call)                                    \
	if (_packs_active() && (PackedData::get_singleton()->has_path(p_file) || PackedData::get_singleton()->has_directory(p_file))) { \
		return m_pack_result;                                                                        \
	}                                                                                                \
	Ref<FileAccess> fa = create_for_path(p_file);                                                   \
	ERR_FAIL_COND_V_MSG(fa.is_null(), m_no_access_result, vformat("Cannot create FileAccess for path '%s'.", p_file)); \
	return fa->m_call;

uint64_t FileAccess::get_modified_time(const String &p_file) {
	FA_PATH_QUERY(0, 0, _get_modified_time(p_file));
}

uint64_t FileAccess::get_access_time(const String &p_file) {
	FA_PATH_QUERY(0, 0, _get_access_time(p_file));
}

int64_t FileAccess::get_size(const String &p_file) {
	FA_PATH_QUERY((int64_t)PackedData::get_singleton()->get_size(p_file), -1, _get_size(p_file));
}

FileAccess::UnixPermissions FileAccess::get_unix_permissions(const String &p_file) {
	FA_PATH_QUERY(0, 0, _get_unix_permissions(p_file));
}

Error FileAccess::set_unix_permissions(const String &p_file, UnixPermissions p_permissions) {
	FA_PATH_QUERY(ERR_UNAVAILABLE, ERR_CANT_CREATE, _set_unix_permissions(p_file, p_permissions));
}

bool FileAccess::get_hidden_attribute(const String &p_file) {
	FA_PATH_QUERY(false, false, _get_hidden_attribute(p_file));
}

Error FileAccess::set_hidden_attribute(const String &p_file, bool p_hidden) {
	FA_PATH_QUERY(ERR_UNAVAILABLE, ERR_CANT_CREATE, _set_hidden_attribute(p_file, p_hidden));
}

bool FileAccess::get_read_only_attribute(const String &p_file) {
	FA_PATH_QUERY(false, false, _get_read_only_attribute(p_file));
}

Error FileAccess::set_read_only_attribute(const String &p_file, bool p_ro) {
	FA_PATH_QUERY(ERR_UNAVAILABLE, ERR_CANT_CREATE, _set_read_only_attribute(p_file, p_ro));
}

Vector<uint8_t> FileAccess::get_extended_attribute(const String &p_file, const String &p_attribute_name) {
	FA_PATH_QUERY(Vector<uint8_t>(), Vector<uint8_t>(), _get_extended_attribute(p_file, p_attribute_name));
}

String FileAccess::get_extended_attribute_string(const String &p_file, const String &p_attribute_name) {
	const Vector<uint8_t> data = get_extended_attribute(p_file, p_attribute_name);
	if (data.is_empty()) {
		return String();
	}
	return String::utf8((const char *)data.ptr(), data.size());
}

Error FileAccess::set_extended_attribute(const String &p_file, const String &p_attribute_name, const Vector<uint8_t> &p_data) {
	FA_PATH_QUERY(ERR_UNAVAILABLE, ERR_CANT_CREATE, _set_extended_attribute(p_file, p_attribute_name, p_data));
}

Error FileAccess::set_extended_attribute_string(const String &p_file, const String &p_attribute_name, const String &p_data) {
	Vector<uint8_t> data;
	if (!p_data.is_empty()) {
		const CharString cs = p_data.utf8();
		data.resize(cs.length() + 1);
		memcpy(data.ptrw(), cs.ptr(), cs.length());
		data.write[cs.length()] = 0;
	}
	return set_extended_attribute(p_file, p_attribute_name, data);
}

Error FileAccess::remove_extended_attribute(const String &p_file, const String &p_attribute_name) {
	FA_PATH_QUERY(ERR_UNAVAILABLE, ERR_CANT_CREATE, _remove_extended_attribute(p_file, p_attribute_name));
}

Vector<String> FileAccess::get_extended_attributes_list(const String &p_file) {
	FA_PATH_QUERY(Vector<String>(), Vector<String>(), _get_extended_attributes_list(p_file));
}

#undef FA_PATH_QUERY

/* Whole files and digests */

Vector<uint8_t> FileAccess::get_file_as_bytes(const String &p_path, Error *r_error) {
	Ref<FileAccess> f = open(p_path, READ, r_error);
	if (f.is_null()) {
		if (r_error) { // Silent when the caller takes the error.
			return Vector<uint8_t>();
		}
		ERR_FAIL_V_MSG(Vector<uint8_t>(), vformat("Can't open file from path '%s'.", p_path));
	}
	Vector<uint8_t> data;
	const uint64_t len = f->get_length();
	if (data.resize(len) != OK) {
		if (r_error) {
			*r_error = ERR_OUT_OF_MEMORY;
		}
		return Vector<uint8_t>();
	}
	const uint64_t r = f->get_buffer(data.ptrw(), len);
	// A file that delivers less than its length keeps only what was read.
	if (r == UINT64_MAX) {
		data.clear();
	} else if (r < len) {
		data.resize(r);
	}
	return data;
}

String FileAccess::get_file_as_string(const String &p_path, Error *r_error) {
	Error err = OK;
	const Vector<uint8_t> array = get_file_as_bytes(p_path, &err);
	if (r_error) {
		*r_error = err;
	}
	if (err != OK) {
		if (r_error) {
			return String();
		}
		ERR_FAIL_V_MSG(String(), vformat("Can't get file as string from path '%s'.", p_path));
	}
	String ret;
	ret.append_utf8((const char *)array.ptr(), array.size());
	return ret;
}

Vector<uint8_t> FileAccess::_get_file_as_bytes(const String &p_path) {
	return get_file_as_bytes(p_path, &last_file_open_error);
}

String FileAccess::_get_file_as_string(const String &p_path) {
	return get_file_as_string(p_path, &last_file_open_error);
}

template <typename Ctx>
static void _digest_file(const Ref<FileAccess> &p_f, Ctx &p_ctx) {
	unsigned char step[32768];
	while (true) {
		const uint64_t br = p_f->get_buffer(step, 32768);
		if (br == UINT64_MAX) {
			break;
		}
		if (br > 0) {
			p_ctx.update(step, br);
		}
		if (br < 4096) {
			break;
		}
	}
}

String FileAccess::get_md5(const String &p_file) {
	Ref<FileAccess> f = open(p_file, READ);
	if (f.is_null()) {
		return String();
	}
	CryptoCore::MD5Context ctx;
	ctx.start();
	_digest_file(f, ctx);
	unsigned char hash[16];
	ctx.finish(hash);
	return _hex_digest(hash, 16);
}

String FileAccess::get_sha256(const String &p_file) {
	Ref<FileAccess> f = open(p_file, READ);
	if (f.is_null()) {
		return String();
	}
	CryptoCore::SHA256Context ctx;
	ctx.start();
	_digest_file(f, ctx);
	unsigned char hash[32];
	ctx.finish(hash);
	return _hex_digest(hash, 32);
}

String FileAccess::get_multiple_md5(const Vector<String> &p_file) {
	CryptoCore::MD5Context ctx;
	ctx.start();

	Vector<String> failed;
	Error first_error = OK;
	bool first_exists = false;
	for (const String &path : p_file) {
		Error err = OK;
		Ref<FileAccess> f = open(path, READ, &err);
		if (f.is_null()) {
			if (failed.is_empty()) {
				first_error = err;
				first_exists = exists(path);
			}
			failed.push_back(path);
			continue;
		}
		_digest_file(f, ctx);
	}

	unsigned char hash[16];
	ctx.finish(hash);

	if (!failed.is_empty()) {
		ERR_PRINT(vformat("FileAccess::get_multiple_md5(): Failed to open %d file(s) (first error=%d, exists=%s). Example: '%s'. Missing import outputs or permission issues can cause this; a reimport should recreate them. Returning empty MD5 to force reimport checks.", (int64_t)failed.size(), (int64_t)first_error, first_exists ? "true" : "false", failed[0]));
		return String();
	}
	return _hex_digest(hash, 16);
}

/* Temporary files */

// False when empty, padded with blanks, or holding a character that file
// names on some platform cannot hold.
static bool _is_valid_filename(const String &p_name) {
	if (p_name.is_empty() || p_name.strip_edges() != p_name) {
		return false;
	}
	static const char32_t invalid[] = { ':', '/', '\\', '?', '*', '"', '|', '%', '<', '>', 0 };
	for (int i = 0; i < p_name.length(); i++) {
		for (int j = 0; invalid[j]; j++) {
			if (p_name[i] == invalid[j]) {
				return false;
			}
		}
	}
	return true;
}

String _temp_name_stamp() {
	String stamp;
	if (Time::get_singleton()) {
		stamp = Time::get_singleton()->get_datetime_string_from_system();
	} else {
		Time time;
		stamp = time.get_datetime_string_from_system();
	}
	stamp = stamp.replace("-", "").replace("T", "").replace(":", "");
	const uint64_t ticks = OS::get_singleton() ? OS::get_singleton()->get_ticks_usec() : 0;
	return stamp + uitos(ticks);
}

Ref<FileAccess> FileAccess::create_temp(int p_mode_flags, const String &p_prefix, const String &p_extension, bool p_keep, Error *r_error) {
	const String ERROR_COMMON_PREFIX = "Error while creating temporary file";
	Error dummy;
	if (!r_error) {
		r_error = &dummy;
	}

	if (!p_prefix.is_empty() && !_is_valid_filename(p_prefix)) {
		*r_error = ERR_FILE_BAD_PATH;
		ERR_FAIL_V_MSG(Ref<FileAccess>(), vformat(R"(%s: "%s" is not a valid prefix.)", ERROR_COMMON_PREFIX, p_prefix));
	}
	if (!p_extension.is_empty() && !_is_valid_filename(p_extension)) {
		*r_error = ERR_FILE_BAD_PATH;
		ERR_FAIL_V_MSG(Ref<FileAccess>(), vformat(R"(%s: "%s" is not a valid extension.)", ERROR_COMMON_PREFIX, p_extension));
	}

	const String temp_dir = OS::get_singleton() ? OS::get_singleton()->get_temp_path() : String("/tmp");
	String extension = p_extension.trim_prefix(".");
	uint32_t suffix_i = 0;
	String path;
	while (true) {
		String name = _temp_name_stamp();
		name = (p_prefix.is_empty() ? "" : p_prefix + "-") + name + (suffix_i > 0 ? itos(suffix_i) : "") + (extension.is_empty() ? "" : "." + extension);
		path = temp_dir.path_join(name);
		if (!FileAccess::exists(path) && !DirAccess::exists(path)) {
			break;
		}
		suffix_i += 1;
	}

	// The file is made exclusively and without following a link at its
	// name, so no one can slip a file or a link in between.
	Error err = DirAccess::create_file_exclusive(path);
	if (err != OK) {
		*r_error = err;
		ERR_FAIL_V_MSG(Ref<FileAccess>(), vformat(R"(%s: could not create "%s".)", ERROR_COMMON_PREFIX, path));
	}

	Ref<FileAccess> ret = FileAccess::open(path, p_mode_flags, &err);
	if (err != OK) {
		*r_error = err;
		ERR_FAIL_V_MSG(Ref<FileAccess>(), vformat(R"(%s: could not open "%s".)", ERROR_COMMON_PREFIX, path));
	}
	ret->is_temp = true;
	ret->keep_temp = p_keep;
	ret->temp_file_path = ret->get_path_absolute();

	*r_error = OK;
	return ret;
}

Ref<FileAccess> FileAccess::_create_temp(ModeFlags p_mode_flags, const String &p_prefix, const String &p_extension, bool p_keep) {
	return create_temp(p_mode_flags, p_prefix, p_extension, p_keep, &last_file_open_error);
}

Ref<FileAccess> FileAccess::_open_encrypted_bind_compat_98918(const String &p_path, ModeFlags p_mode_flags, const Vector<uint8_t> &p_key) {
	return open_encrypted(p_path, p_mode_flags, p_key, Vector<uint8_t>());
}

Ref<FileAccess> FileAccess::_create_temp_compat_114053(int p_mode_flags, const String &p_prefix, const String &p_extension, bool p_keep) {
	return create_temp(p_mode_flags, p_prefix, p_extension, p_keep, &last_file_open_error);
}

void FileAccess::store_8_bind_compat_78289(uint8_t p_dest) {
	store_8(p_dest);
}

void FileAccess::store_16_bind_compat_78289(uint16_t p_dest) {
	store_16(p_dest);
}

void FileAccess::store_32_bind_compat_78289(uint32_t p_dest) {
	store_32(p_dest);
}

void FileAccess::store_64_bind_compat_78289(uint64_t p_dest) {
	store_64(p_dest);
}

void FileAccess::store_half_bind_compat_78289(float p_dest) {
	store_half(p_dest);
}

void FileAccess::store_float_bind_compat_78289(float p_dest) {
	store_float(p_dest);
}

void FileAccess::store_double_bind_compat_78289(double p_dest) {
	store_double(p_dest);
}

void FileAccess::store_real_bind_compat_78289(real_t p_real) {
	store_real(p_real);
}

void FileAccess::store_buffer_bind_compat_78289(const Vector<uint8_t> &p_buffer) {
	store_buffer(p_buffer);
}

void FileAccess::store_line_bind_compat_78289(const String &p_line) {
	store_line(p_line);
}

void FileAccess::store_csv_line_bind_compat_78289(const Vector<String> &p_values, const String &p_delim) {
	store_csv_line(p_values, p_delim);
}

void FileAccess::store_string_bind_compat_78289(const String &p_string) {
	store_string(p_string);
}

void FileAccess::store_pascal_string_bind_compat_78289(const String &p_string) {
	store_pascal_string(p_string);
}

void FileAccess::store_var_bind_compat_78289(const Variant &p_var, bool p_full_objects) {
	store_var(p_var, p_full_objects);
}

String FileAccess::get_as_text_bind_compat_110867(bool p_skip_cr) const {
	String text = get_as_text(false);
	if (p_skip_cr) {
		text = text.remove_char('\r');
	}
	return text;
}

// Constants carry the name of their enumeration.
#define BIND_FA_CONSTANT(m_enum, m_constant) \
	::ClassDB::bind_integer_constant(get_class_static(), m_enum, #m_constant, m_constant)
#define BIND_FA_FLAG(m_enum, m_constant) \
	::ClassDB::bind_integer_constant(get_class_static(), m_enum, #m_constant, m_constant, true)

void FileAccess::_bind_methods() {
	ClassDB::bind_static_method("FileAccess", D_METHOD("open", "path", "flags"), &FileAccess::_open);
	ClassDB::bind_static_method("FileAccess", D_METHOD("open_encrypted", "path", "mode_flags", "key", "iv"), &FileAccess::open_encrypted, DEFVAL(Vector<uint8_t>()));
	ClassDB::bind_static_method("FileAccess", D_METHOD("open_encrypted_with_pass", "path", "mode_flags", "pass"), &FileAccess::open_encrypted_pass);
	ClassDB::bind_static_method("FileAccess", D_METHOD("open_compressed", "path", "mode_flags", "compression_mode"), &FileAccess::open_compressed, DEFVAL(0));
	ClassDB::bind_static_method("FileAccess", D_METHOD("get_open_error"), &FileAccess::get_open_error);
	ClassDB::bind_static_method("FileAccess", D_METHOD("create_temp", "mode_flags", "prefix", "extension", "keep"), &FileAccess::_create_temp, DEFVAL(""), DEFVAL(""), DEFVAL(false));

	ClassDB::bind_static_method("FileAccess", D_METHOD("get_file_as_bytes", "path"), &FileAccess::_get_file_as_bytes);
	ClassDB::bind_static_method("FileAccess", D_METHOD("get_file_as_string", "path"), &FileAccess::_get_file_as_string);

	ClassDB::bind_method(D_METHOD("resize", "length"), &FileAccess::resize);
	ClassDB::bind_method(D_METHOD("flush"), &FileAccess::flush);
	ClassDB::bind_method(D_METHOD("get_path"), &FileAccess::get_path);
	ClassDB::bind_method(D_METHOD("get_path_absolute"), &FileAccess::get_path_absolute);
	ClassDB::bind_method(D_METHOD("is_open"), &FileAccess::is_open);
	ClassDB::bind_method(D_METHOD("seek", "position"), &FileAccess::seek);
	ClassDB::bind_method(D_METHOD("seek_end", "position"), &FileAccess::seek_end, DEFVAL(0));
	ClassDB::bind_method(D_METHOD("get_position"), &FileAccess::get_position);
	ClassDB::bind_method(D_METHOD("get_length"), &FileAccess::get_length);
	ClassDB::bind_method(D_METHOD("eof_reached"), &FileAccess::eof_reached);
	ClassDB::bind_method(D_METHOD("get_8"), &FileAccess::get_8);
	ClassDB::bind_method(D_METHOD("get_16"), &FileAccess::get_16);
	ClassDB::bind_method(D_METHOD("get_32"), &FileAccess::get_32);
	ClassDB::bind_method(D_METHOD("get_64"), &FileAccess::get_64);
	ClassDB::bind_method(D_METHOD("get_half"), &FileAccess::get_half);
	ClassDB::bind_method(D_METHOD("get_float"), &FileAccess::get_float);
	ClassDB::bind_method(D_METHOD("get_double"), &FileAccess::get_double);
	ClassDB::bind_method(D_METHOD("get_real"), &FileAccess::get_real);
	ClassDB::bind_method(D_METHOD("get_buffer", "length"), static_cast<Vector<uint8_t> (FileAccess::*)(int64_t) const>(&FileAccess::get_buffer));
	ClassDB::bind_method(D_METHOD("get_line"), &FileAccess::get_line);
	ClassDB::bind_method(D_METHOD("get_csv_line", "delim"), &FileAccess::get_csv_line, DEFVAL(","));
	ClassDB::bind_method(D_METHOD("get_as_text"), &FileAccess::_get_as_text_bind);
	ClassDB::bind_static_method("FileAccess", D_METHOD("get_md5", "path"), &FileAccess::get_md5);
	ClassDB::bind_static_method("FileAccess", D_METHOD("get_sha256", "path"), &FileAccess::get_sha256);
	ClassDB::bind_method(D_METHOD("is_big_endian"), &FileAccess::is_big_endian);
	ClassDB::bind_method(D_METHOD("set_big_endian", "big_endian"), &FileAccess::set_big_endian);
	ClassDB::bind_method(D_METHOD("get_error"), &FileAccess::get_error);
	ClassDB::bind_method(D_METHOD("get_var", "allow_objects"), &FileAccess::get_var, DEFVAL(false));

	ClassDB::bind_method(D_METHOD("store_8", "value"), &FileAccess::store_8);
	ClassDB::bind_method(D_METHOD("store_16", "value"), &FileAccess::store_16);
	ClassDB::bind_method(D_METHOD("store_32", "value"), &FileAccess::store_32);
	ClassDB::bind_method(D_METHOD("store_64", "value"), &FileAccess::store_64);
	ClassDB::bind_method(D_METHOD("store_half", "value"), &FileAccess::store_half);
	ClassDB::bind_method(D_METHOD("store_float", "value"), &FileAccess::store_float);
	ClassDB::bind_method(D_METHOD("store_double", "value"), &FileAccess::store_double);
	ClassDB::bind_method(D_METHOD("store_real", "value"), &FileAccess::store_real);
	ClassDB::bind_method(D_METHOD("store_buffer", "buffer"), static_cast<bool (FileAccess::*)(const Vector<uint8_t> &)>(&FileAccess::store_buffer));
	ClassDB::bind_method(D_METHOD("store_line", "line"), &FileAccess::store_line);
	ClassDB::bind_method(D_METHOD("store_csv_line", "values", "delim"), &FileAccess::store_csv_line, DEFVAL(","));
	ClassDB::bind_method(D_METHOD("store_string", "string"), &FileAccess::store_string);
	ClassDB::bind_method(D_METHOD("store_var", "value", "full_objects"), &FileAccess::store_var, DEFVAL(false));
	ClassDB::bind_method(D_METHOD("store_pascal_string", "string"), &FileAccess::store_pascal_string);
	ClassDB::bind_method(D_METHOD("get_pascal_string"), &FileAccess::get_pascal_string);

	ClassDB::bind_method(D_METHOD("close"), &FileAccess::close);

	ClassDB::bind_static_method("FileAccess", D_METHOD("file_exists", "path"), &FileAccess::exists);
	ClassDB::bind_static_method("FileAccess", D_METHOD("get_modified_time", "file"), &FileAccess::get_modified_time);
	ClassDB::bind_static_method("FileAccess", D_METHOD("get_access_time", "file"), &FileAccess::get_access_time);
	ClassDB::bind_static_method("FileAccess", D_METHOD("get_size", "file"), &FileAccess::get_size);

	ClassDB::bind_static_method("FileAccess", D_METHOD("get_unix_permissions", "file"), &FileAccess::get_unix_permissions);
	ClassDB::bind_static_method("FileAccess", D_METHOD("set_unix_permissions", "file", "permissions"), &FileAccess::set_unix_permissions);

	ClassDB::bind_static_method("FileAccess", D_METHOD("get_hidden_attribute", "file"), &FileAccess::get_hidden_attribute);
	ClassDB::bind_static_method("FileAccess", D_METHOD("set_hidden_attribute", "file", "hidden"), &FileAccess::set_hidden_attribute);
	ClassDB::bind_static_method("FileAccess", D_METHOD("set_read_only_attribute", "file", "ro"), &FileAccess::set_read_only_attribute);
	ClassDB::bind_static_method("FileAccess", D_METHOD("get_read_only_attribute", "file"), &FileAccess::get_read_only_attribute);

	ClassDB::bind_static_method("FileAccess", D_METHOD("get_extended_attribute", "file", "attribute_name"), &FileAccess::get_extended_attribute);
	ClassDB::bind_static_method("FileAccess", D_METHOD("get_extended_attribute_string", "file", "attribute_name"), &FileAccess::get_extended_attribute_string);
	ClassDB::bind_static_method("FileAccess", D_METHOD("set_extended_attribute", "file", "attribute_name", "data"), &FileAccess::set_extended_attribute);
	ClassDB::bind_static_method("FileAccess", D_METHOD("set_extended_attribute_string", "file", "attribute_name", "data"), &FileAccess::set_extended_attribute_string);
	ClassDB::bind_static_method("FileAccess", D_METHOD("remove_extended_attribute", "file", "attribute_name"), &FileAccess::remove_extended_attribute);
	ClassDB::bind_static_method("FileAccess", D_METHOD("get_extended_attributes_list", "file"), &FileAccess::get_extended_attributes_list);

	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "big_endian"), "set_big_endian", "is_big_endian");

	BIND_FA_CONSTANT("ModeFlags", READ);
	BIND_FA_CONSTANT("ModeFlags", WRITE);
	BIND_FA_CONSTANT("ModeFlags", READ_WRITE);
	BIND_FA_CONSTANT("ModeFlags", WRITE_READ);

	BIND_FA_CONSTANT("CompressionMode", COMPRESSION_FASTLZ);
	BIND_FA_CONSTANT("CompressionMode", COMPRESSION_DEFLATE);
	BIND_FA_CONSTANT("CompressionMode", COMPRESSION_ZSTD);
	BIND_FA_CONSTANT("CompressionMode", COMPRESSION_GZIP);
	BIND_FA_CONSTANT("CompressionMode", COMPRESSION_BROTLI);

	BIND_FA_FLAG("UnixPermissionFlags", UNIX_READ_OWNER);
	BIND_FA_FLAG("UnixPermissionFlags", UNIX_WRITE_OWNER);
	BIND_FA_FLAG("UnixPermissionFlags", UNIX_EXECUTE_OWNER);
	BIND_FA_FLAG("UnixPermissionFlags", UNIX_READ_GROUP);
	BIND_FA_FLAG("UnixPermissionFlags", UNIX_WRITE_GROUP);
	BIND_FA_FLAG("UnixPermissionFlags", UNIX_EXECUTE_GROUP);
	BIND_FA_FLAG("UnixPermissionFlags", UNIX_READ_OTHER);
	BIND_FA_FLAG("UnixPermissionFlags", UNIX_WRITE_OTHER);
	BIND_FA_FLAG("UnixPermissionFlags", UNIX_EXECUTE_OTHER);
	BIND_FA_FLAG("UnixPermissionFlags", UNIX_SET_USER_ID);
	BIND_FA_FLAG("UnixPermissionFlags", UNIX_SET_GROUP_ID);
	BIND_FA_FLAG("UnixPermissionFlags", UNIX_RESTRICTED_DELETE);
}

void FileAccess::_bind_compatibility_methods() {
	ClassDB::bind_compatibility_static_method("FileAccess", D_METHOD("open_encrypted", "path", "mode_flags", "key"), &FileAccess::_open_encrypted_bind_compat_98918);
	ClassDB::bind_compatibility_static_method("FileAccess", D_METHOD("create_temp", "mode_flags", "prefix", "extension", "keep"), &FileAccess::_create_temp_compat_114053, DEFVAL(""), DEFVAL(""), DEFVAL(false));

	ClassDB::bind_compatibility_method(D_METHOD("store_8", "value"), &FileAccess::store_8_bind_compat_78289);
	ClassDB::bind_compatibility_method(D_METHOD("store_16", "value"), &FileAccess::store_16_bind_compat_78289);
	ClassDB::bind_compatibility_method(D_METHOD("store_32", "value"), &FileAccess::store_32_bind_compat_78289);
	ClassDB::bind_compatibility_method(D_METHOD("store_64", "value"), &FileAccess::store_64_bind_compat_78289);
	ClassDB::bind_compatibility_method(D_METHOD("store_half", "value"), &FileAccess::store_half_bind_compat_78289);
	ClassDB::bind_compatibility_method(D_METHOD("store_float", "value"), &FileAccess::store_float_bind_compat_78289);
	ClassDB::bind_compatibility_method(D_METHOD("store_double", "value"), &FileAccess::store_double_bind_compat_78289);
	ClassDB::bind_compatibility_method(D_METHOD("store_real", "value"), &FileAccess::store_real_bind_compat_78289);
	ClassDB::bind_compatibility_method(D_METHOD("store_buffer", "buffer"), &FileAccess::store_buffer_bind_compat_78289);
	ClassDB::bind_compatibility_method(D_METHOD("store_line", "line"), &FileAccess::store_line_bind_compat_78289);
	ClassDB::bind_compatibility_method(D_METHOD("store_csv_line", "values", "delim"), &FileAccess::store_csv_line_bind_compat_78289, DEFVAL(","));
	ClassDB::bind_compatibility_method(D_METHOD("store_string", "string"), &FileAccess::store_string_bind_compat_78289);
	ClassDB::bind_compatibility_method(D_METHOD("store_pascal_string", "string"), &FileAccess::store_pascal_string_bind_compat_78289);
	ClassDB::bind_compatibility_method(D_METHOD("store_var", "value", "full_objects"), &FileAccess::store_var_bind_compat_78289, DEFVAL(false));

	ClassDB::bind_compatibility_method(D_METHOD("get_as_text", "skip_cr"), &FileAccess::get_as_text_bind_compat_110867, DEFVAL(false));
}
