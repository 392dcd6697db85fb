#pragma once

#include "core/string/string_name.h"
#include "core/typedefs.h"

#include <cstdint>

// Identifier of a live object. Zero is the null id.
class ObjectID {
	uint64_t id = 0;

public:
	_ALWAYS_INLINE_ bool is_valid() const { return id != 0; }
	_ALWAYS_INLINE_ bool is_null() const { return id == 0; }
	_ALWAYS_INLINE_ operator uint64_t() const { return id; }
	_ALWAYS_INLINE_ bool operator==(const ObjectID &p_id) const { return id == p_id.id; }
	_ALWAYS_INLINE_ bool operator!=(const ObjectID &p_id) const { return id != p_id.id; }

	_ALWAYS_INLINE_ ObjectID() {}
	_ALWAYS_INLINE_ explicit ObjectID(uint64_t p_id) { id = p_id; }
};

// Declares the class-name operations of a class derived from m_inherits.
#define GDCLASS(m_class, m_inherits)                                    \
private:                                                                \
	friend class ::ClassDB;                                             \
                                                                        \
public:                                                                 \
	typedef m_class self_type;                                          \
	typedef m_inherits super_type;                                      \
	static const StringName &get_class_static() {                       \
		static const StringName name(#m_class);                         \
		return name;                                                    \
	}                                                                   \
	virtual const StringName &get_class_name() const override {         \
		return m_class::get_class_static();                             \
	}                                                                   \
	virtual bool is_class(const String &p_class) const override {       \
		return p_class == String(#m_class) || m_inherits::is_class(p_class); \
	}                                                                   \
                                                                        \
private:

class ClassDB;

class Object {
	ObjectID _instance_id;

public:
	typedef Object self_type;

	static const StringName &get_class_static() {
		static const StringName name("Object");
		return name;
	}
	virtual const StringName &get_class_name() const { return get_class_static(); }
	String get_class() const;
	virtual bool is_class(const String &p_class) const;

	_ALWAYS_INLINE_ ObjectID get_instance_id() const { return _instance_id; }

	template <typename T>
	static T *cast_to(Object *p_object) {
		return dynamic_cast<T *>(p_object);
	}

	template <typename T>
	static const T *cast_to(const Object *p_object) {
		return dynamic_cast<const T *>(p_object);
	}

	// Called by memnew right after construction and by memdelete before destruction.
	virtual void _postinitialize() {}
	virtual bool _predelete() { return true; }

	Object();
	virtual ~Object();

	Object(const Object &) = delete;
	Object &operator=(const Object &) = delete;
};

void postinitialize_handler(Object *p_object);
bool predelete_handler(Object *p_object);
