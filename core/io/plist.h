#pragma once

#include "core/object/ref_counted.h"
#include "core/string/ustring.h"
#include "core/templates/hash_map.h"
#include "core/templates/vector.h"

// One node of a property-list document. Least form: the node's data.
class PListNode : public RefCounted {
	GDCLASS(PListNode, RefCounted);

public:
	enum PLNodeType {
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

	PListNode() { data_int = 0; }
	~PListNode() override {}
};

// A property-list document with one root node. Least form: the root.
class PList : public RefCounted {
	GDCLASS(PList, RefCounted);

	Ref<PListNode> root;

public:
	Ref<PListNode> get_root() { return root; }

	PList() {}
	~PList() override {}
};
