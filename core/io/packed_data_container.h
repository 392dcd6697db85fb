#pragma once

#include "core/io/resource.h"
#include "core/templates/hash_map.h"
#include "core/templates/vector.h"

// An Array or Dictionary packed into one byte buffer and read in place:
// indexing, key lookup, size and iteration work on the bytes, and nested
// containers come out as PackedDataContainerRef views.
class PackedDataContainer : public Resource {
	GDCLASS(PackedDataContainer, Resource);

	enum : uint32_t {
		TYPE_DICT = 0xFFFFFFFF,
		TYPE_ARRAY = 0xFFFFFFFE,
	};

	struct DictKey {
		uint32_t hash;
		Variant key;
		bool operator<(const DictKey &p_key) const { return hash < p_key.hash; }
	};

	Vector<uint8_t> data;
	int datalen = 0;

	uint32_t _pack(const Variant &p_data, Vector<uint8_t> &tmpdata, HashMap<String, uint32_t> &string_cache, int p_depth, bool &r_failed);

	Variant _iter_init_ofs(const Array &p_iter, uint32_t p_offset);
	Variant _iter_next_ofs(const Array &p_iter, uint32_t p_offset);
	Variant _iter_get_ofs(const Variant &p_iter, uint32_t p_offset);

	Variant _iter_init(const Array &p_iter);
	Variant _iter_next(const Array &p_iter);
	Variant _iter_get(const Variant &p_iter);

	friend class PackedDataContainerRef;
	Variant _key_at_ofs(uint32_t p_ofs, const Variant &p_key, bool &err) const;
	Variant _get_at_ofs(uint32_t p_ofs, const uint8_t *p_buf, bool &err) const;
	int _size(uint32_t p_ofs) const;
	// The element offset stored at byte p_at, or false when it lies outside the buffer.
	bool _offset_at(uint32_t p_at, uint32_t &r_ofs) const;

protected:
	void _set_data(const Vector<uint8_t> &p_data);
	Vector<uint8_t> _get_data() const;
	static void _bind_methods();

public:
	// Deepest nesting that pack accepts.
	static constexpr int MAX_DEPTH = 256;

	Variant getvar(const Variant &p_key, bool *r_valid = nullptr) const override;
	Error pack(const Variant &p_data);

	int size() const;

	const Vector<uint8_t> &get_data() const { return data; }
	int size_bytes() const { return datalen; }

	PackedDataContainer() {}
};

// A view of one nested array or dictionary record of a PackedDataContainer.
class PackedDataContainerRef : public RefCounted {
	GDCLASS(PackedDataContainerRef, RefCounted);

	friend class PackedDataContainer;
	uint32_t offset = 0;
	Ref<PackedDataContainer> from;

protected:
	static void _bind_methods();

public:
	Variant _iter_init(const Array &p_iter);
	Variant _iter_next(const Array &p_iter);
	Variant _iter_get(const Variant &p_iter);

	int size() const;
	Variant getvar(const Variant &p_key, bool *r_valid = nullptr) const override;

	PackedDataContainerRef() {}
};
