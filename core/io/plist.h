#pragma once

#include "core/object/ref_counted.h"
#include "core/string/ustring.h"
#include "core/templates/hash_map.h"
#include "core/templates/vector.h"
#include "core/variant/variant.h"

class FileAccess;
class StreamPeerBuffer;

// One node of a property-list document.
class PListNode : public RefCounted {
	GDCLASS(PListNode, RefCounted);

	static int _asn1_size_len(uint8_t p_len_octets);

public:
	enum PLNodeType : int {
		PL_NODE_TYPE_NIL,
		PL_NODE_TYPE_STRING,
		PL_NODE_TYPE_ARRAY,
		PL_NODE_TYPE_DICT,
		PL_NODE_TYPE_BOOLEAN,
		PL_NODE_TYPE_INTEGER,
		PL_NODE_TYPE_REAL,
		PL_NODE_TYPE_DATA,
		PL_NODE_TYPE_DATE,
	};

	PLNodeType data_type = PL_NODE_TYPE_NIL;

	CharString data_string;
	Vector<Ref<PListNode>> data_array;
	HashMap<String, Ref<PListNode>> data_dict;
	union {
		int64_t data_int;
		bool data_bool;
		double data_real;
	};

	PLNodeType get_type() const { return data_type; }
	Variant get_value() const;

	static Ref<PListNode> new_node(const Variant &p_value);
	static Ref<PListNode> new_array();
	static Ref<PListNode> new_dict();
	static Ref<PListNode> new_string(const String &p_string);
	static Ref<PListNode> new_data(const String &p_string);
	static Ref<PListNode> new_date(const String &p_string);
	static Ref<PListNode> new_bool(bool p_bool);
	static Ref<PListNode> new_int(int64_t p_int);
	static Ref<PListNode> new_real(double p_real);

	bool push_subnode(const Ref<PListNode> &p_node, const String &p_key = "");

	size_t get_asn1_size(uint8_t p_len_octets) const;

	void store_asn1_size(PackedByteArray &p_stream, uint8_t p_len_octets) const;
	bool store_asn1(PackedByteArray &p_stream, uint8_t p_len_octets) const;
	void store_text(String &p_stream, uint8_t p_indent) const;

	PListNode() { data_int = 0; }
	~PListNode() override {}
};

// A property-list document with one root node: read from the XML or binary
// form, written as XML text or in the ASN.1 form.
class PList : public RefCounted {
	GDCLASS(PList, RefCounted);

	friend class PListNode;

	struct PListTrailer {
		uint8_t offset_size = 0;
		uint8_t ref_size = 0;
		uint64_t object_num = 0;
		uint64_t root_offset_idx = 0;
		uint64_t offset_table_start = 0;
	} trailer;

	Ref<PListNode> root;

	// Bounds and depth guards of the binary reader.
	uint64_t file_length = 0;
	int read_depth = 0;
	int objects_read = 0;

	uint64_t read_bplist_var_size_int(Ref<FileAccess> p_file, uint8_t p_size);
	Ref<PListNode> read_bplist_obj(Ref<FileAccess> p_file, uint64_t p_offset_idx);

public:
	// Deepest nesting and most objects the binary and XML readers accept.
	static constexpr int MAX_DEPTH = 512;
	static constexpr int MAX_OBJECTS = 1 << 20;

	PList();
	PList(const String &p_string);

	bool load_file(const String &p_filename);
	bool load_string(const String &p_string, String &r_err_out);

	PackedByteArray save_asn1() const;
	String save_text() const;

	Ref<PListNode> get_root();
};
