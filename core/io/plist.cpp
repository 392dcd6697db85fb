#include "core/io/plist.h"

#include "core/crypto/crypto_core.h"
#include "core/error/error_macros.h"
#include "core/io/file_access.h"
#include "core/math/math_funcs.h"
#include "core/os/time.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"

#include <cstring>

// Seconds between 1970-01-01 and 2001-01-01, the epoch of property-list dates.
static constexpr int64_t PLIST_EPOCH = 978307200;

static String _b64_encode(const uint8_t *p_data, size_t p_len) {
	if (p_len == 0) {
		return String();
	}
	const size_t b64len = p_len / 3 * 4 + 4 + 1;
	Vector<uint8_t> b64buff;
	b64buff.resize(b64len);
	size_t strlen = 0;
	ERR_FAIL_COND_V(CryptoCore::b64_encode(b64buff.ptrw(), b64len, &strlen, p_data, p_len) != OK, String());
	return String::utf8((const char *)b64buff.ptr(), (int)strlen);
}

// Dates beyond the int64 range of seconds (a damaged file) are clamped to it; NaN is the epoch.
static String _date_text(double p_seconds_since_2001) {
	const int64_t seconds = Math::saturate_to_int<int64_t>(p_seconds_since_2001);
	const int64_t unix_time = seconds > INT64_MAX - PLIST_EPOCH ? INT64_MAX : seconds + PLIST_EPOCH;
	return Time::get_singleton()->get_datetime_string_from_unix_time(unix_time, false);
}

// ---- Nodes ---------------------------------------------------------------

Ref<PListNode> PListNode::new_node(const Variant &p_value) {
	Ref<PListNode> node;
	node.instantiate();

	switch (p_value.get_type()) {
		case Variant::NIL: {
			node->data_type = PL_NODE_TYPE_NIL;
		} break;
		case Variant::BOOL: {
			node->data_type = PL_NODE_TYPE_BOOLEAN;
			node->data_bool = p_value;
		} break;
		case Variant::INT: {
			node->data_type = PL_NODE_TYPE_INTEGER;
			node->data_int = p_value;
		} break;
		case Variant::FLOAT: {
			node->data_type = PL_NODE_TYPE_REAL;
			node->data_real = p_value;
		} break;
		case Variant::STRING_NAME:
		case Variant::STRING: {
			node->data_type = PL_NODE_TYPE_STRING;
			node->data_string = p_value.operator String().utf8();
		} break;
		case Variant::DICTIONARY: {
			node->data_type = PL_NODE_TYPE_DICT;
			Dictionary dict = p_value;
			for (const Variant &key : dict.keys()) {
				Ref<PListNode> sub_node = new_node(dict[key]);
				ERR_FAIL_COND_V_MSG(sub_node.is_null(), Ref<PListNode>(), "Invalid dictionary element, should be PListNode.");
				node->data_dict[key] = sub_node;
			}
		} break;
		case Variant::ARRAY: {
			node->data_type = PL_NODE_TYPE_ARRAY;
			Array ar = p_value;
			for (int i = 0; i < ar.size(); i++) {
				Ref<PListNode> sub_node = new_node(ar[i]);
				ERR_FAIL_COND_V_MSG(sub_node.is_null(), Ref<PListNode>(), "Invalid array element, should be PListNode.");
				node->data_array.push_back(sub_node);
			}
		} break;
		case Variant::PACKED_BYTE_ARRAY: {
			node->data_type = PL_NODE_TYPE_DATA;
			PackedByteArray buf = p_value;
			node->data_string = _b64_encode(buf.ptr(), buf.size()).utf8();
		} break;
		default: {
			ERR_FAIL_V_MSG(Ref<PListNode>(), "Unsupported data type.");
		} break;
	}
	return node;
}

Variant PListNode::get_value() const {
	switch (data_type) {
		case PL_NODE_TYPE_NIL: {
			return Variant();
		} break;
		case PL_NODE_TYPE_STRING: {
			return String::utf8(data_string.get_data());
		} break;
		case PL_NODE_TYPE_ARRAY: {
			Array arr;
			for (const Ref<PListNode> &E : data_array) {
				arr.push_back(E.is_valid() ? E->get_value() : Variant());
			}
			return arr;
		} break;
		case PL_NODE_TYPE_DICT: {
			Dictionary dict;
			for (const KeyValue<String, Ref<PListNode>> &E : data_dict) {
				dict[E.key] = E.value.is_valid() ? E.value->get_value() : Variant();
			}
			return dict;
		} break;
		case PL_NODE_TYPE_BOOLEAN: {
			return data_bool;
		} break;
		case PL_NODE_TYPE_INTEGER: {
			return data_int;
		} break;
		case PL_NODE_TYPE_REAL: {
			return data_real;
		} break;
		case PL_NODE_TYPE_DATA: {
			// The text form wraps the base64 text in line feeds and tabs: skip white space.
			CharString b64;
			b64.resize_uninitialized(data_string.length() + 1);
			int strlen = 0;
			for (int i = 0; i < data_string.length(); i++) {
				const char c = data_string[i];
				if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
					b64.ptrw()[strlen++] = c;
				}
			}
			size_t arr_len = 0;
			Vector<uint8_t> buf;
			buf.resize(strlen / 4 * 3 + 1);
			Error err = CryptoCore::b64_decode(buf.ptrw(), buf.size(), &arr_len, (const uint8_t *)b64.get_data(), strlen);
			ERR_FAIL_COND_V(err != OK, PackedByteArray());
			buf.resize(arr_len);
			return buf;
		} break;
		case PL_NODE_TYPE_DATE: {
			return String(data_string.get_data());
		} break;
	}
	return Variant();
}

Ref<PListNode> PListNode::new_array() {
	Ref<PListNode> node = memnew(PListNode());
	ERR_FAIL_COND_V(node.is_null(), Ref<PListNode>());
	node->data_type = PListNode::PLNodeType::PL_NODE_TYPE_ARRAY;
	return node;
}

Ref<PListNode> PListNode::new_dict() {
	Ref<PListNode> node = memnew(PListNode());
	ERR_FAIL_COND_V(node.is_null(), Ref<PListNode>());
	node->data_type = PListNode::PLNodeType::PL_NODE_TYPE_DICT;
	return node;
}

Ref<PListNode> PListNode::new_string(const String &p_string) {
	Ref<PListNode> node = memnew(PListNode());
	ERR_FAIL_COND_V(node.is_null(), Ref<PListNode>());
	node->data_type = PListNode::PLNodeType::PL_NODE_TYPE_STRING;
	node->data_string = p_string.utf8();
	return node;
}

Ref<PListNode> PListNode::new_data(const String &p_string) {
	Ref<PListNode> node = memnew(PListNode());
	ERR_FAIL_COND_V(node.is_null(), Ref<PListNode>());
	node->data_type = PListNode::PLNodeType::PL_NODE_TYPE_DATA;
	node->data_string = p_string.utf8();
	return node;
}

Ref<PListNode> PListNode::new_date(const String &p_string) {
	Ref<PListNode> node = memnew(PListNode());
	ERR_FAIL_COND_V(node.is_null(), Ref<PListNode>());
	node->data_type = PListNode::PLNodeType::PL_NODE_TYPE_DATE;
	node->data_string = p_string.utf8();
	node->data_real = (double)Time::get_singleton()->get_unix_time_from_datetime_string(p_string) - (double)PLIST_EPOCH;
	return node;
}

Ref<PListNode> PListNode::new_bool(bool p_bool) {
	Ref<PListNode> node = memnew(PListNode());
	ERR_FAIL_COND_V(node.is_null(), Ref<PListNode>());
	node->data_type = PListNode::PLNodeType::PL_NODE_TYPE_BOOLEAN;
	node->data_bool = p_bool;
	return node;
}

Ref<PListNode> PListNode::new_int(int64_t p_int) {
	Ref<PListNode> node = memnew(PListNode());
	ERR_FAIL_COND_V(node.is_null(), Ref<PListNode>());
	node->data_type = PListNode::PLNodeType::PL_NODE_TYPE_INTEGER;
	node->data_int = p_int;
	return node;
}

Ref<PListNode> PListNode::new_real(double p_real) {
	Ref<PListNode> node = memnew(PListNode());
	ERR_FAIL_COND_V(node.is_null(), Ref<PListNode>());
	node->data_type = PListNode::PLNodeType::PL_NODE_TYPE_REAL;
	node->data_real = p_real;
	return node;
}

bool PListNode::push_subnode(const Ref<PListNode> &p_node, const String &p_key) {
	ERR_FAIL_COND_V(p_node.is_null(), false);
	if (data_type == PL_NODE_TYPE_DICT) {
		ERR_FAIL_COND_V(p_key.is_empty(), false);
		ERR_FAIL_COND_V(data_dict.has(p_key), false);
		data_dict[p_key] = p_node;
		return true;
	} else if (data_type == PL_NODE_TYPE_ARRAY) {
		data_array.push_back(p_node);
		return true;
	} else {
		ERR_FAIL_V_MSG(false, "PList: Invalid parent node type, should be DICT or ARRAY.");
	}
}

int PListNode::_asn1_size_len(uint8_t p_len_octets) {
	if (p_len_octets > 1) {
		return p_len_octets + 1;
	}
	return 1;
}

size_t PListNode::get_asn1_size(uint8_t p_len_octets) const {
	// Nil nodes write nothing, so they cost nothing in their parent either.
	switch (data_type) {
		case PL_NODE_TYPE_NIL: {
			return 0;
		} break;
		case PL_NODE_TYPE_DATA:
		case PL_NODE_TYPE_DATE: {
			ERR_PRINT("PList: DATE and DATA nodes are not supported by ASN.1 serialization.");
			return 0;
		} break;
		case PL_NODE_TYPE_STRING: {
			return data_string.length();
		} break;
		case PL_NODE_TYPE_BOOLEAN: {
			return 1;
		} break;
		case PL_NODE_TYPE_INTEGER:
		case PL_NODE_TYPE_REAL: {
			return 4;
		} break;
		case PL_NODE_TYPE_ARRAY: {
			size_t size = 0;
			for (const Ref<PListNode> &E : data_array) {
				if (E->data_type == PL_NODE_TYPE_NIL) {
					continue;
				}
				size += 1 + _asn1_size_len(p_len_octets) + E->get_asn1_size(p_len_octets);
			}
			return size;
		} break;
		case PL_NODE_TYPE_DICT: {
			size_t size = 0;
			for (const KeyValue<String, Ref<PListNode>> &E : data_dict) {
				size += 1 + _asn1_size_len(p_len_octets); // Sequence.
				size += 1 + _asn1_size_len(p_len_octets) + E.key.utf8().length(); // Key.
				if (E.value->data_type != PL_NODE_TYPE_NIL) {
					size += 1 + _asn1_size_len(p_len_octets) + E.value->get_asn1_size(p_len_octets); // Value.
				}
			}
			return size;
		} break;
	}
	return 0;
}

static void _store_asn1_length(PackedByteArray &p_stream, size_t p_size, uint8_t p_len_octets) {
	if (p_len_octets > 1) {
		p_stream.push_back(0x80 + p_len_octets);
	}
	for (int i = p_len_octets - 1; i >= 0; i--) {
		p_stream.push_back((uint8_t)(p_size >> (i * 8)));
	}
}

void PListNode::store_asn1_size(PackedByteArray &p_stream, uint8_t p_len_octets) const {
	_store_asn1_length(p_stream, get_asn1_size(p_len_octets), p_len_octets);
}

bool PListNode::store_asn1(PackedByteArray &p_stream, uint8_t p_len_octets) const {
	// Tag, length, content.
	switch (data_type) {
		case PL_NODE_TYPE_NIL: {
			// Nothing is written.
		} break;
		case PL_NODE_TYPE_DATA:
		case PL_NODE_TYPE_DATE: {
			ERR_FAIL_V_MSG(false, "PList: DATE and DATA nodes are not supported by ASN.1 serialization.");
		} break;
		case PL_NODE_TYPE_STRING: {
			p_stream.push_back(0x0C);
			store_asn1_size(p_stream, p_len_octets);
			for (int i = 0; i < data_string.size(); i++) {
				p_stream.push_back(data_string[i]);
			}
		} break;
		case PL_NODE_TYPE_BOOLEAN: {
			p_stream.push_back(0x01);
			store_asn1_size(p_stream, p_len_octets);
			p_stream.push_back(data_bool ? 0x01 : 0x00);
		} break;
		case PL_NODE_TYPE_INTEGER: {
			p_stream.push_back(0x02);
			store_asn1_size(p_stream, p_len_octets);
			for (int i = 4; i > 0; i--) {
				p_stream.push_back((uint8_t)(data_int >> ((i - 1) * 8)));
			}
		} break;
		case PL_NODE_TYPE_REAL: {
			// The single-precision bits, most significant first.
			p_stream.push_back(0x03);
			store_asn1_size(p_stream, p_len_octets);
			const float f = (float)data_real;
			uint32_t bits;
			memcpy(&bits, &f, 4);
			for (int i = 4; i > 0; i--) {
				p_stream.push_back((uint8_t)(bits >> ((i - 1) * 8)));
			}
		} break;
		case PL_NODE_TYPE_ARRAY: {
			p_stream.push_back(0x30); // Sequence.
			store_asn1_size(p_stream, p_len_octets);
			for (const Ref<PListNode> &E : data_array) {
				if (!E->store_asn1(p_stream, p_len_octets)) {
					return false;
				}
			}
		} break;
		case PL_NODE_TYPE_DICT: {
			p_stream.push_back(0x31); // Set.
			store_asn1_size(p_stream, p_len_octets);
			for (const KeyValue<String, Ref<PListNode>> &E : data_dict) {
				const CharString cs = E.key.utf8();
				const size_t key_size = cs.length();
				const size_t value_size = E.value->data_type == PL_NODE_TYPE_NIL ? 0 : 1 + _asn1_size_len(p_len_octets) + E.value->get_asn1_size(p_len_octets);

				p_stream.push_back(0x30); // Sequence.
				_store_asn1_length(p_stream, 1 + _asn1_size_len(p_len_octets) + key_size + value_size, p_len_octets);

				p_stream.push_back(0x0C); // String.
				_store_asn1_length(p_stream, key_size, p_len_octets);
				for (size_t i = 0; i < key_size; i++) {
					p_stream.push_back(cs[i]);
				}
				if (!E.value->store_asn1(p_stream, p_len_octets)) {
					return false;
				}
			}
		} break;
	}
	return true;
}

// Markup characters of text and keys are written as entities.
static String _xml_text(const char *p_utf8) {
	return String::utf8(p_utf8).xml_escape(true);
}

void PListNode::store_text(String &p_stream, uint8_t p_indent) const {
	switch (data_type) {
		case PL_NODE_TYPE_NIL: {
			// Nothing is written.
		} break;
		case PL_NODE_TYPE_STRING: {
			p_stream += String("\t").repeat(p_indent);
			p_stream += "<string>";
			p_stream += _xml_text(data_string.get_data());
			p_stream += "</string>\n";
		} break;
		case PL_NODE_TYPE_DATA: {
			p_stream += String("\t").repeat(p_indent);
			p_stream += "<data>\n";
			p_stream += String("\t").repeat(p_indent);
			p_stream += _xml_text(data_string.get_data()) + "\n";
			p_stream += String("\t").repeat(p_indent);
			p_stream += "</data>\n";
		} break;
		case PL_NODE_TYPE_DATE: {
			p_stream += String("\t").repeat(p_indent);
			p_stream += "<date>";
			p_stream += _xml_text(data_string.get_data());
			p_stream += "</date>\n";
		} break;
		case PL_NODE_TYPE_BOOLEAN: {
			p_stream += String("\t").repeat(p_indent);
			p_stream += data_bool ? "<true/>\n" : "<false/>\n";
		} break;
		case PL_NODE_TYPE_INTEGER: {
			p_stream += String("\t").repeat(p_indent);
			p_stream += "<integer>";
			p_stream += itos(data_int);
			p_stream += "</integer>\n";
		} break;
		case PL_NODE_TYPE_REAL: {
			p_stream += String("\t").repeat(p_indent);
			p_stream += "<real>";
			p_stream += rtos(data_real);
			p_stream += "</real>\n";
		} break;
		case PL_NODE_TYPE_ARRAY: {
			p_stream += String("\t").repeat(p_indent);
			p_stream += "<array>\n";
			for (const Ref<PListNode> &E : data_array) {
				E->store_text(p_stream, p_indent + 1);
			}
			p_stream += String("\t").repeat(p_indent);
			p_stream += "</array>\n";
		} break;
		case PL_NODE_TYPE_DICT: {
			p_stream += String("\t").repeat(p_indent);
			p_stream += "<dict>\n";
			for (const KeyValue<String, Ref<PListNode>> &E : data_dict) {
				p_stream += String("\t").repeat(p_indent + 1);
				p_stream += "<key>";
				p_stream += E.key.xml_escape(true);
				p_stream += "</key>\n";
				E.value->store_text(p_stream, p_indent + 1);
			}
			p_stream += String("\t").repeat(p_indent);
			p_stream += "</dict>\n";
		} break;
	}
}

// ---- Binary form -----------------------------------------------------------

uint64_t PList::read_bplist_var_size_int(Ref<FileAccess> p_file, uint8_t p_size) {
	// Big-endian, exactly as wide as given; other widths read as 0.
	const uint64_t pos = p_file->get_position();
	uint64_t ret = 0;
	if (p_size >= 1 && p_size <= 8) {
		uint8_t buf[8] = {};
		p_file->get_buffer(buf, p_size);
		for (int i = 0; i < p_size; i++) {
			ret = (ret << 8) | buf[i];
		}
	}
	p_file->seek(pos + p_size);
	return ret;
}

Ref<PListNode> PList::read_bplist_obj(Ref<FileAccess> p_file, uint64_t p_offset_idx) {
	// Every object number, position and count comes from the file: each is
	// checked against the file's size, and nesting and object totals are
	// bounded so that cycles and shared children cannot run away.
	ERR_FAIL_COND_V_MSG(read_depth >= MAX_DEPTH, Ref<PListNode>(), "PList: Objects nested too deep.");
	ERR_FAIL_COND_V_MSG(objects_read >= MAX_OBJECTS, Ref<PListNode>(), "PList: Too many objects.");
	ERR_FAIL_COND_V_MSG(p_offset_idx >= trailer.object_num, Ref<PListNode>(), "PList: Invalid object number.");
	objects_read++;

	const uint64_t table_entry = trailer.offset_table_start + p_offset_idx * trailer.offset_size;
	ERR_FAIL_COND_V_MSG(table_entry + trailer.offset_size > file_length, Ref<PListNode>(), "PList: Invalid object number.");

	Ref<PListNode> node;
	node.instantiate();

	p_file->seek(table_entry);
	uint64_t obj_offset = read_bplist_var_size_int(p_file, trailer.offset_size);
	ERR_FAIL_COND_V_MSG(obj_offset == 0, Ref<PListNode>(), "Invalid marker size.");
	ERR_FAIL_COND_V_MSG(obj_offset >= file_length, Ref<PListNode>(), "PList: Invalid object position.");

	p_file->seek(obj_offset);
	uint8_t marker = p_file->get_8();
	uint8_t marker_type = marker & 0xF0;
	uint64_t marker_size = marker & 0x0F;

	auto read_count = [&]() -> uint64_t {
		if (marker_size == 0x0F) {
			uint8_t ext = p_file->get_8() & 0xF;
			marker_size = ext < 4 ? read_bplist_var_size_int(p_file, (uint8_t)(1u << ext)) : 0;
		}
		return marker_size;
	};
	// Whether p_count items of p_size bytes fit in what is left of the file.
	auto fits = [&](uint64_t p_count, uint64_t p_size) -> bool {
		const uint64_t pos = p_file->get_position();
		if (pos > file_length) {
			return false;
		}
		return p_size == 0 || p_count <= (file_length - pos) / p_size;
	};

	switch (marker_type) {
		case 0x00: {
			if (marker_size == 0x00) {
				node->data_type = PListNode::PL_NODE_TYPE_NIL;
			} else if (marker_size == 0x08) {
				node->data_type = PListNode::PL_NODE_TYPE_BOOLEAN;
				node->data_bool = false;
			} else if (marker_size == 0x09) {
				node->data_type = PListNode::PL_NODE_TYPE_BOOLEAN;
				node->data_bool = true;
			} else {
				ERR_FAIL_V_MSG(Ref<PListNode>(), "Invalid nil/bool marker value.");
			}
		} break;
		case 0x10: {
			node->data_type = PListNode::PL_NODE_TYPE_INTEGER;
			node->data_int = static_cast<int64_t>(read_bplist_var_size_int(p_file, marker_size < 4 ? (uint8_t)(1u << marker_size) : 0));
		} break;
		case 0x20: {
			node->data_type = PListNode::PL_NODE_TYPE_REAL;
			if (marker_size == 3) {
				uint64_t bits = read_bplist_var_size_int(p_file, 8);
				memcpy(&node->data_real, &bits, 8);
			} else if (marker_size == 2) {
				uint32_t bits = (uint32_t)read_bplist_var_size_int(p_file, 4);
				float f;
				memcpy(&f, &bits, 4);
				node->data_real = f;
			} else {
				node->data_real = (double)read_bplist_var_size_int(p_file, marker_size < 4 ? (uint8_t)(1u << marker_size) : 0);
			}
		} break;
		case 0x30: {
			node->data_type = PListNode::PL_NODE_TYPE_DATE;
			uint64_t bits = read_bplist_var_size_int(p_file, 8);
			double seconds;
			memcpy(&seconds, &bits, 8);
			node->data_real = seconds;
			node->data_string = _date_text(seconds).utf8();
		} break;
		case 0x40: {
			const uint64_t count = read_count();
			ERR_FAIL_COND_V_MSG(!fits(count, 1), Ref<PListNode>(), "PList: Data length past the end of the file.");
			node->data_type = PListNode::PL_NODE_TYPE_DATA;
			PackedByteArray buf;
			buf.resize(count);
			p_file->get_buffer(buf.ptrw(), count);
			node->data_string = _b64_encode(buf.ptr(), buf.size()).utf8();
		} break;
		case 0x50: {
			const uint64_t count = read_count();
			ERR_FAIL_COND_V_MSG(!fits(count, 1), Ref<PListNode>(), "PList: String length past the end of the file.");
			node->data_type = PListNode::PL_NODE_TYPE_STRING;
			node->data_string.resize_uninitialized(count + 1);
			p_file->get_buffer(reinterpret_cast<uint8_t *>(node->data_string.ptrw()), count);
			node->data_string.ptrw()[count] = 0;
		} break;
		case 0x60: {
			const uint64_t count = read_count();
			ERR_FAIL_COND_V_MSG(!fits(count, 2), Ref<PListNode>(), "PList: String length past the end of the file.");
			node->data_type = PListNode::PL_NODE_TYPE_STRING;
			Char16String cs16;
			cs16.resize_uninitialized(count + 1);
			for (uint64_t i = 0; i < count; i++) {
				cs16.ptrw()[i] = (char16_t)read_bplist_var_size_int(p_file, 2);
			}
			cs16.ptrw()[count] = 0;
			node->data_string = String::utf16(cs16.get_data(), (int)count).utf8();
		} break;
		case 0x80: {
			node->data_type = PListNode::PL_NODE_TYPE_INTEGER;
			node->data_int = static_cast<int64_t>(read_bplist_var_size_int(p_file, (uint8_t)(marker_size + 1)));
		} break;
		case 0xA0:
		case 0xC0: {
			const uint64_t count = read_count();
			ERR_FAIL_COND_V_MSG(!fits(count, trailer.ref_size), Ref<PListNode>(), "PList: Array length past the end of the file.");
			node->data_type = PListNode::PL_NODE_TYPE_ARRAY;
			const uint64_t pos = p_file->get_position();
			read_depth++;
			for (uint64_t i = 0; i < count; i++) {
				p_file->seek(pos + trailer.ref_size * i);
				Ref<PListNode> child = read_bplist_obj(p_file, read_bplist_var_size_int(p_file, trailer.ref_size));
				if (child.is_null()) {
					read_depth--;
					return Ref<PListNode>();
				}
				node->data_array.push_back(child);
			}
			read_depth--;
		} break;
		case 0xD0: {
			const uint64_t count = read_count();
			ERR_FAIL_COND_V_MSG(!fits(count, 2 * (uint64_t)trailer.ref_size), Ref<PListNode>(), "PList: Dictionary length past the end of the file.");
			node->data_type = PListNode::PL_NODE_TYPE_DICT;
			const uint64_t pos = p_file->get_position();
			read_depth++;
			for (uint64_t i = 0; i < count; i++) {
				p_file->seek(pos + trailer.ref_size * i);
				Ref<PListNode> key = read_bplist_obj(p_file, read_bplist_var_size_int(p_file, trailer.ref_size));
				if (key.is_null() || key->data_type != PListNode::PL_NODE_TYPE_STRING) {
					read_depth--;
					return Ref<PListNode>();
				}
				p_file->seek(pos + trailer.ref_size * (i + count));
				Ref<PListNode> value = read_bplist_obj(p_file, read_bplist_var_size_int(p_file, trailer.ref_size));
				if (value.is_null()) {
					read_depth--;
					return Ref<PListNode>();
				}
				node->data_dict[String::utf8(key->data_string.get_data())] = value;
			}
			read_depth--;
		} break;
		default: {
			ERR_FAIL_V_MSG(Ref<PListNode>(), "Invalid marker type.");
		}
	}
	return node;
}

// ---- Documents ------------------------------------------------------------

PList::PList() {
	root = PListNode::new_dict();
}

PList::PList(const String &p_string) {
	String err_str;
	bool ok = load_string(p_string, err_str);
	ERR_FAIL_COND_MSG(!ok, vformat("PList: %s.", err_str));
}

bool PList::load_file(const String &p_filename) {
	root = Ref<PListNode>();

	Ref<FileAccess> fb = FileAccess::open(p_filename, FileAccess::READ);
	if (fb.is_null()) {
		return false;
	}

	unsigned char magic[8] = { 0 };
	fb->get_buffer(magic, 8);

	if (memcmp(magic, "bplist00", 8) == 0) {
		file_length = fb->get_length();
		ERR_FAIL_COND_V_MSG(file_length < 8 + 26, false, "PList: File too short for its trailer.");
		fb->seek_end(-26);
		trailer.offset_size = fb->get_8();
		trailer.ref_size = fb->get_8();
		trailer.object_num = read_bplist_var_size_int(fb, 8);
		trailer.root_offset_idx = read_bplist_var_size_int(fb, 8);
		trailer.offset_table_start = read_bplist_var_size_int(fb, 8);
		ERR_FAIL_COND_V_MSG(trailer.offset_size < 1 || trailer.offset_size > 8 || trailer.ref_size < 1 || trailer.ref_size > 8, false, "PList: Invalid trailer.");
		ERR_FAIL_COND_V_MSG(trailer.offset_table_start >= file_length, false, "PList: Invalid trailer.");
		// The object count bounds the object numbers; the table it implies must lie in the file.
		if (trailer.object_num > (file_length - trailer.offset_table_start) / trailer.offset_size) {
			trailer.object_num = (file_length - trailer.offset_table_start) / trailer.offset_size;
		}
		read_depth = 0;
		objects_read = 0;
		root = read_bplist_obj(fb, trailer.root_offset_idx);

		return root.is_valid();
	} else {
		// Load the XML form.
		fb->seek(0);
		String ret;

		Vector<uint8_t> array = fb->get_buffer(fb->get_length());
		if (fb->get_error() != OK && fb->get_error() != ERR_FILE_EOF) {
			return false;
		}
		ret.append_utf8((const char *)array.ptr(), array.size());
		String err_str;
		bool ok = load_string(ret, err_str);
		ERR_FAIL_COND_V_MSG(!ok, false, "PList: " + err_str);

		return true;
	}
}

bool PList::load_string(const String &p_string, String &r_err_out) {
	root = Ref<PListNode>();

	int pos = 0;
	bool in_plist = false;
	bool done_plist = false;
	List<Ref<PListNode>> stack;
	String key;
	while (pos >= 0) {
		int open_token_s = p_string.find_char('<', pos);
		if (open_token_s == -1) {
			r_err_out = "Unexpected end of data. No tags found.";
			return false;
		}
		int open_token_e = p_string.find_char('>', open_token_s);
		pos = open_token_e;

		String token = p_string.substr(open_token_s + 1, open_token_e - open_token_s - 1);
		if (open_token_e == -1 || token.is_empty()) {
			r_err_out = "Invalid token name.";
			return false;
		}
		String value;
		if (token[0] == '?' || token[0] == '!') { // Skip <?xml ... ?> and <!DOCTYPE ... >
			int end_token_e = p_string.find_char('>', open_token_s);
			pos = end_token_e;
			continue;
		}

		if (token.find("plist") == 0) {
			in_plist = true;
			continue;
		}

		if (token == "/plist") {
			done_plist = true;
			break;
		}

		if (!in_plist) {
			r_err_out = "Node outside of <plist> tag.";
			return false;
		}

		if (token == "dict" || token == "array") {
			ERR_FAIL_COND_V_MSG((int)stack.size() >= MAX_DEPTH, false, "PList: Nodes nested too deep.");
			Ref<PListNode> container = token == "dict" ? PListNode::new_dict() : PListNode::new_array();
			if (!stack.is_empty()) {
				// Add the container to the open one and enter it.
				if (!stack.back()->get()->push_subnode(container, key)) {
					r_err_out = "Can't push subnode, invalid parent type.";
					return false;
				}
			} else {
				if (root.is_valid()) {
					r_err_out = "Root node already set.";
					return false;
				}
				root = container;
			}
			stack.push_back(container);
			continue;
		}

		if (token == "/dict" || token == "/array") {
			// Leave the open container.
			const PListNode::PLNodeType kind = token == "/dict" ? PListNode::PL_NODE_TYPE_DICT : PListNode::PL_NODE_TYPE_ARRAY;
			if (stack.is_empty() || stack.back()->get()->data_type != kind) {
				r_err_out = vformat("Mismatched <%s> tag.", token);
				return false;
			}
			stack.pop_back();
			continue;
		}

		if (token[token.length() - 1] == '/') {
			token = token.substr(0, token.length() - 1);
		} else {
			int end_token_s = p_string.find("</", pos);
			if (end_token_s == -1) {
				r_err_out = vformat("Mismatched <%s> tag.", token);
				return false;
			}
			int end_token_e = p_string.find_char('>', end_token_s);
			pos = end_token_e;
			String end_token = p_string.substr(end_token_s + 2, end_token_e - end_token_s - 2);
			if (end_token != token) {
				r_err_out = vformat("Mismatched <%s> and <%s> token pair.", token, end_token);
				return false;
			}
			value = p_string.substr(open_token_e + 1, end_token_s - open_token_e - 1);
		}
		if (token == "key") {
			key = value.xml_unescape();
		} else {
			Ref<PListNode> var = nullptr;
			if (token == "true") {
				var = PListNode::new_bool(true);
			} else if (token == "false") {
				var = PListNode::new_bool(false);
			} else if (token == "integer") {
				var = PListNode::new_int(value.to_int());
			} else if (token == "real") {
				var = PListNode::new_real(value.to_float());
			} else if (token == "string") {
				var = PListNode::new_string(value.xml_unescape());
			} else if (token == "data") {
				var = PListNode::new_data(value);
			} else if (token == "date") {
				var = PListNode::new_date(value);
			} else {
				r_err_out = vformat("Invalid value type: %s.", token);
				return false;
			}
			if (stack.is_empty() || !stack.back()->get()->push_subnode(var, key)) {
				r_err_out = "Can't push subnode, invalid parent type.";
				return false;
			}
		}
	}
	if (!stack.is_empty() || !done_plist) {
		r_err_out = "Unexpected end of data. Root node is not closed.";
		return false;
	}
	return true;
}

PackedByteArray PList::save_asn1() const {
	if (root.is_null()) {
		ERR_FAIL_V_MSG(PackedByteArray(), "PList: Invalid PList, no root node.");
	}
	size_t size = root->get_asn1_size(1);
	uint8_t len_octets = 0;
	if (size < 0x80) {
		len_octets = 1;
	} else {
		size = root->get_asn1_size(2);
		if (size < 0xFFFF) {
			len_octets = 2;
		} else {
			size = root->get_asn1_size(3);
			if (size < 0xFFFFFF) {
				len_octets = 3;
			} else {
				size = root->get_asn1_size(4);
				if (size < 0xFFFFFFFF) {
					len_octets = 4;
				} else {
					ERR_FAIL_V_MSG(PackedByteArray(), "PList: Data is too big for ASN.1 serializer, should be < 4 GiB.");
				}
			}
		}
	}

	PackedByteArray ret;
	if (!root->store_asn1(ret, len_octets)) {
		ERR_FAIL_V_MSG(PackedByteArray(), "PList: ASN.1 serializer error.");
	}
	return ret;
}

String PList::save_text() const {
	if (root.is_null()) {
		ERR_FAIL_V_MSG(String(), "PList: Invalid PList, no root node.");
	}

	String ret;
	ret += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
	ret += "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";
	ret += "<plist version=\"1.0\">\n";

	root->store_text(ret, 0);

	ret += "</plist>\n\n";
	return ret;
}

Ref<PListNode> PList::get_root() {
	return root;
}
