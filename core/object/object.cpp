#include "core/object/object.h"

#include <atomic>

static std::atomic<uint64_t> object_id_counter{ 0 };

String Object::get_class() const {
	return String(get_class_name());
}

bool Object::is_class(const String &p_class) const {
	return p_class == "Object";
}

Object::Object() {
	_instance_id = ObjectID(object_id_counter.fetch_add(1, std::memory_order_acq_rel) + 1);
}

Object::~Object() {
}

void postinitialize_handler(Object *p_object) {
	p_object->_postinitialize();
}

bool predelete_handler(Object *p_object) {
	return p_object->_predelete();
}
