#pragma once

#include "core/object/object_id.h"
#include "core/object/object_vlextension.h"
#include "core/os/mutex.h"
#include "core/string/string_name.h"
#include "core/templates/hash_map.h"
#include "core/templates/hash_set.h"
#include "core/templates/list.h"
#include "core/templates/safe_refcount.h"
#include "core/templates/vector.h"
#include "core/variant/variant.h"

#include <atomic>
#include <cstdint>
#include <type_traits>

template <typename T>
class TypedArray;
template <typename T>
class Ref;

class ClassDB;
class Script;
class ScriptInstance;
class VLExtension;

enum PropertyHint : int {
	PROPERTY_HINT_NONE = 0,
	PROPERTY_HINT_RANGE = 1,
	PROPERTY_HINT_ENUM = 2,
	PROPERTY_HINT_ENUM_SUGGESTION = 3,
	PROPERTY_HINT_EXP_EASING = 4,
	PROPERTY_HINT_LINK = 5,
	PROPERTY_HINT_FLAGS = 6,
	PROPERTY_HINT_LAYERS_2D_RENDER = 7,
	PROPERTY_HINT_LAYERS_2D_PHYSICS = 8,
	PROPERTY_HINT_LAYERS_2D_NAVIGATION = 9,
	PROPERTY_HINT_LAYERS_3D_RENDER = 10,
	PROPERTY_HINT_LAYERS_3D_PHYSICS = 11,
	PROPERTY_HINT_LAYERS_3D_NAVIGATION = 12,
	PROPERTY_HINT_FILE = 13,
	PROPERTY_HINT_DIR = 14,
	PROPERTY_HINT_GLOBAL_FILE = 15,
	PROPERTY_HINT_GLOBAL_DIR = 16,
	PROPERTY_HINT_RESOURCE_TYPE = 17,
	PROPERTY_HINT_MULTILINE_TEXT = 18,
	PROPERTY_HINT_EXPRESSION = 19,
	PROPERTY_HINT_PLACEHOLDER_TEXT = 20,
	PROPERTY_HINT_COLOR_NO_ALPHA = 21,
	PROPERTY_HINT_OBJECT_ID = 22,
	PROPERTY_HINT_TYPE_STRING = 23,
	PROPERTY_HINT_NODE_PATH_TO_EDITED_NODE = 24,
	PROPERTY_HINT_OBJECT_TOO_BIG = 25,
	PROPERTY_HINT_NODE_PATH_VALID_TYPES = 26,
	PROPERTY_HINT_SAVE_FILE = 27,
	PROPERTY_HINT_GLOBAL_SAVE_FILE = 28,
	PROPERTY_HINT_INT_IS_OBJECTID = 29,
	PROPERTY_HINT_INT_IS_POINTER = 30,
	PROPERTY_HINT_ARRAY_TYPE = 31,
	PROPERTY_HINT_LOCALE_ID = 32,
	PROPERTY_HINT_LOCALIZABLE_STRING = 33,
	PROPERTY_HINT_NODE_TYPE = 34,
	PROPERTY_HINT_HIDE_QUATERNION_EDIT = 35,
	PROPERTY_HINT_PASSWORD = 36,
	PROPERTY_HINT_LAYERS_AVOIDANCE = 37,
	PROPERTY_HINT_DICTIONARY_TYPE = 38,
	PROPERTY_HINT_TOOL_BUTTON = 39,
	PROPERTY_HINT_ONESHOT = 40,
	PROPERTY_HINT_GROUP_ENABLE = 42,
	PROPERTY_HINT_INPUT_NAME = 43,
	PROPERTY_HINT_FILE_PATH = 44,
	PROPERTY_HINT_MAX = 45,
};

enum PropertyUsageFlags : int {
	PROPERTY_USAGE_NONE = 0,
	PROPERTY_USAGE_STORAGE = 1 << 1,
	PROPERTY_USAGE_EDITOR = 1 << 2,
	PROPERTY_USAGE_INTERNAL = 1 << 3,
	PROPERTY_USAGE_CHECKABLE = 1 << 4,
	PROPERTY_USAGE_CHECKED = 1 << 5,
	PROPERTY_USAGE_GROUP = 1 << 6,
	PROPERTY_USAGE_CATEGORY = 1 << 7,
	PROPERTY_USAGE_SUBGROUP = 1 << 8,
	PROPERTY_USAGE_CLASS_IS_BITFIELD = 1 << 9,
	PROPERTY_USAGE_NO_INSTANCE_STATE = 1 << 10,
	PROPERTY_USAGE_RESTART_IF_CHANGED = 1 << 11,
	PROPERTY_USAGE_SCRIPT_VARIABLE = 1 << 12,
	PROPERTY_USAGE_STORE_IF_NULL = 1 << 13,
	PROPERTY_USAGE_UPDATE_ALL_IF_MODIFIED = 1 << 14,
	PROPERTY_USAGE_SCRIPT_DEFAULT_VALUE = 1 << 15,
	PROPERTY_USAGE_CLASS_IS_ENUM = 1 << 16,
	PROPERTY_USAGE_NIL_IS_VARIANT = 1 << 17,
	PROPERTY_USAGE_ARRAY = 1 << 18,
	PROPERTY_USAGE_ALWAYS_DUPLICATE = 1 << 19,
	PROPERTY_USAGE_NEVER_DUPLICATE = 1 << 20,
	PROPERTY_USAGE_HIGH_END_GFX = 1 << 21,
	PROPERTY_USAGE_NODE_PATH_FROM_SCENE_ROOT = 1 << 22,
	PROPERTY_USAGE_RESOURCE_NOT_PERSISTENT = 1 << 23,
	PROPERTY_USAGE_KEYING_INCREMENTS = 1 << 24,
	PROPERTY_USAGE_DEFERRED_SET_RESOURCE = 1 << 25,
	PROPERTY_USAGE_EDITOR_INSTANTIATE_OBJECT = 1 << 26,
	PROPERTY_USAGE_EDITOR_BASIC_SETTING = 1 << 27,
	PROPERTY_USAGE_READ_ONLY = 1 << 28,
	PROPERTY_USAGE_SECRET = 1 << 29,

	PROPERTY_USAGE_DEFAULT = PROPERTY_USAGE_STORAGE | PROPERTY_USAGE_EDITOR,
	PROPERTY_USAGE_NO_EDITOR = PROPERTY_USAGE_STORAGE,
};

enum MethodFlags : int {
	METHOD_FLAG_NORMAL = 1,
	METHOD_FLAG_EDITOR = 2,
	METHOD_FLAG_CONST = 4,
	METHOD_FLAG_VIRTUAL = 8,
	METHOD_FLAG_VARARG = 16,
	METHOD_FLAG_STATIC = 32,
	METHOD_FLAG_OBJECT_CORE = 64,
	METHOD_FLAG_VIRTUAL_REQUIRED = 128,
	METHOD_FLAGS_DEFAULT = METHOD_FLAG_NORMAL,
};

// Description of a property, an argument or a return value.
struct PropertyInfo {
	Variant::Type type = Variant::NIL;
	String name;
	StringName class_name;
	PropertyHint hint = PROPERTY_HINT_NONE;
	String hint_string;
	uint32_t usage = PROPERTY_USAGE_DEFAULT;

	// Usage with the flags of an added property kept, for editor overrides.
	_FORCE_INLINE_ PropertyInfo added_usage(uint32_t p_fl) const {
		PropertyInfo pi = *this;
		pi.usage |= p_fl;
		return pi;
	}

	operator Dictionary() const;
	static PropertyInfo from_dict(const Dictionary &p_dict);

	PropertyInfo() {}

	PropertyInfo(const Variant::Type p_type, const String &p_name, const PropertyHint p_hint = PROPERTY_HINT_NONE, const String &p_hint_string = "", const uint32_t p_usage = PROPERTY_USAGE_DEFAULT, const StringName &p_class_name = StringName());

	PropertyInfo(const StringName &p_class_name);

	explicit PropertyInfo(const VLExtensionPropertyInfo &p_pinfo);

	bool operator==(const PropertyInfo &p_info) const {
		return type == p_info.type && name == p_info.name && class_name == p_info.class_name && hint == p_info.hint && hint_string == p_info.hint_string && usage == p_info.usage;
	}
	bool operator!=(const PropertyInfo &p_info) const { return !(*this == p_info); }

	bool operator<(const PropertyInfo &p_info) const { return name < p_info.name; }
};

TypedArray<Dictionary> convert_property_list(const List<PropertyInfo> *p_list);
TypedArray<Dictionary> convert_property_list(const Vector<PropertyInfo> &p_vector);

// Description of a method or a signal.
struct MethodInfo {
	String name;
	PropertyInfo return_value;
	uint32_t flags = METHOD_FLAGS_DEFAULT;
	int32_t id = 0;
	Vector<PropertyInfo> arguments;
	Vector<Variant> default_arguments;
	int32_t return_value_metadata = 0;
	Vector<int32_t> arguments_metadata;

	int get_argument_meta(int p_arg) const;

	bool operator==(const MethodInfo &p_method) const { return id == p_method.id && name == p_method.name; }
	bool operator!=(const MethodInfo &p_method) const { return !(*this == p_method); }
	bool operator<(const MethodInfo &p_method) const { return id == p_method.id ? (name < p_method.name) : (id < p_method.id); }

	operator Dictionary() const;
	static MethodInfo from_dict(const Dictionary &p_dict);

	uint32_t get_compatibility_hash() const;

	MethodInfo() {}

	explicit MethodInfo(const VLExtensionMethodInfo &p_method_info);

	MethodInfo(const String &p_name) { name = p_name; }

	template <typename... VarArgs>
	MethodInfo(const String &p_name, VarArgs... p_params) {
		name = p_name;
		arguments = Vector<PropertyInfo>{ p_params... };
	}

	MethodInfo(Variant::Type ret) { return_value.type = ret; }
	MethodInfo(Variant::Type ret, const String &p_name) {
		return_value.type = ret;
		name = p_name;
	}

	template <typename... VarArgs>
	MethodInfo(Variant::Type ret, const String &p_name, VarArgs... p_params) {
		name = p_name;
		return_value.type = ret;
		arguments = Vector<PropertyInfo>{ p_params... };
	}

	MethodInfo(const PropertyInfo &p_ret, const String &p_name) {
		return_value = p_ret;
		name = p_name;
	}

	template <typename... VarArgs>
	MethodInfo(const PropertyInfo &p_ret, const String &p_name, VarArgs... p_params) {
		return_value = p_ret;
		name = p_name;
		arguments = Vector<PropertyInfo>{ p_params... };
	}
};

// The static type record of one class: its name, its parent's record and the
// names from the class up to Object. Never changed after construction.
class VLType {
	const VLType *parent_type = nullptr;
	StringName name;
	Vector<StringName> name_hierarchy;

public:
	VLType(const VLType *p_parent_type, StringName p_name);

	const VLType *get_parent_type() const { return parent_type; }
	const StringName &get_name() const { return name; }
	const Vector<StringName> &get_name_hierarchy() const { return name_hierarchy; }
};

// The per-class declaration. Generates the type record and class name, the
// one-time registration with the class database, the class tag for cast_to,
// and the dispatch chains of the overridable hooks.
#define GDCLASS(m_class, m_inherits)                                                                                                        \
private:                                                                                                                                    \
	friend class ::ClassDB;                                                                                                                 \
                                                                                                                                            \
public:                                                                                                                                     \
	typedef m_class self_type;                                                                                                              \
	typedef m_inherits super_type;                                                                                                          \
	static const VLType &get_vltype_static() {                                                                                              \
		static VLType *_class_static = nullptr;                                                                                             \
		if (unlikely(!_class_static)) {                                                                                                     \
			assign_type_static(&_class_static, #m_class, &super_type::get_vltype_static());                                                 \
		}                                                                                                                                   \
		return *_class_static;                                                                                                              \
	}                                                                                                                                       \
	static const StringName &get_class_static() {                                                                                           \
		return get_vltype_static().get_name();                                                                                              \
	}                                                                                                                                       \
	static void *get_class_ptr_static() {                                                                                                   \
		static int ptr;                                                                                                                     \
		return &ptr;                                                                                                                        \
	}                                                                                                                                       \
	virtual bool is_class_ptr(void *p_ptr) const override {                                                                                 \
		return (p_ptr == get_class_ptr_static()) ? true : m_inherits::is_class_ptr(p_ptr);                                                  \
	}                                                                                                                                       \
                                                                                                                                            \
protected:                                                                                                                                  \
	virtual const VLType &_get_typev() const override {                                                                                    \
		return m_class::get_vltype_static();                                                                                                \
	}                                                                                                                                       \
	_FORCE_INLINE_ static void (*_get_bind_methods())() {                                                                                   \
		return &m_class::_bind_methods;                                                                                                     \
	}                                                                                                                                       \
	_FORCE_INLINE_ static void (*_get_bind_compatibility_methods())() {                                                                     \
		return &m_class::_bind_compatibility_methods;                                                                                       \
	}                                                                                                                                       \
                                                                                                                                            \
public:                                                                                                                                     \
	static void initialize_class() {                                                                                                        \
		static bool initialized = false;                                                                                                    \
		if (initialized) {                                                                                                                  \
			return;                                                                                                                         \
		}                                                                                                                                   \
		m_inherits::initialize_class();                                                                                                     \
		_add_class_to_classdb(get_vltype_static(), &super_type::get_vltype_static());                                                       \
		if (m_class::_get_bind_methods() != m_inherits::_get_bind_methods()) {                                                              \
			_bind_methods();                                                                                                                \
		}                                                                                                                                   \
		if (m_class::_get_bind_compatibility_methods() != m_inherits::_get_bind_compatibility_methods()) {                                  \
			_bind_compatibility_methods();                                                                                                  \
		}                                                                                                                                   \
		initialized = true;                                                                                                                 \
	}                                                                                                                                       \
                                                                                                                                            \
protected:                                                                                                                                  \
	virtual void _initialize_classv() override {                                                                                            \
		initialize_class();                                                                                                                 \
	}                                                                                                                                       \
	_FORCE_INLINE_ bool (Object::*_get_get() const)(const StringName &p_name, Variant &) const {                                            \
		return (bool(Object::*)(const StringName &, Variant &) const) & m_class::_get;                                                      \
	}                                                                                                                                       \
	virtual bool _getv(const StringName &p_name, Variant &r_ret) const override {                                                           \
		if (m_class::_get_get() != m_inherits::_get_get()) {                                                                                \
			if (_get(p_name, r_ret)) {                                                                                                      \
				return true;                                                                                                                \
			}                                                                                                                               \
		}                                                                                                                                   \
		return m_inherits::_getv(p_name, r_ret);                                                                                            \
	}                                                                                                                                       \
	_FORCE_INLINE_ bool (Object::*_get_set() const)(const StringName &p_name, const Variant &p_property) {                                  \
		return (bool(Object::*)(const StringName &, const Variant &)) & m_class::_set;                                                      \
	}                                                                                                                                       \
	virtual bool _setv(const StringName &p_name, const Variant &p_property) override {                                                      \
		if (m_inherits::_setv(p_name, p_property)) {                                                                                        \
			return true;                                                                                                                    \
		}                                                                                                                                   \
		if (m_class::_get_set() != m_inherits::_get_set()) {                                                                                \
			return _set(p_name, p_property);                                                                                                \
		}                                                                                                                                   \
		return false;                                                                                                                       \
	}                                                                                                                                       \
	_FORCE_INLINE_ void (Object::*_get_get_property_list() const)(List<PropertyInfo> * p_list) const {                                      \
		return (void(Object::*)(List<PropertyInfo> *) const) & m_class::_get_property_list;                                                 \
	}                                                                                                                                       \
	virtual void _get_property_listv(List<PropertyInfo> *p_list, bool p_reversed) const override {                                          \
		if (!p_reversed) {                                                                                                                  \
			m_inherits::_get_property_listv(p_list, p_reversed);                                                                            \
		}                                                                                                                                   \
		p_list->push_back(PropertyInfo(Variant::NIL, get_class_static(), PROPERTY_HINT_NONE, get_class_static(), PROPERTY_USAGE_CATEGORY)); \
		_get_property_list_from_classdb(m_class::get_class_static(), p_list, true, this);                                                   \
		if (m_class::_get_get_property_list() != m_inherits::_get_get_property_list()) {                                                    \
			_get_property_list(p_list);                                                                                                     \
		}                                                                                                                                   \
		if (p_reversed) {                                                                                                                   \
			m_inherits::_get_property_listv(p_list, p_reversed);                                                                            \
		}                                                                                                                                   \
	}                                                                                                                                       \
	_FORCE_INLINE_ void (Object::*_get_validate_property() const)(PropertyInfo & p_property) const {                                        \
		return (void(Object::*)(PropertyInfo &) const) & m_class::_validate_property;                                                       \
	}                                                                                                                                       \
	virtual void _validate_propertyv(PropertyInfo &p_property) const override {                                                             \
		m_inherits::_validate_propertyv(p_property);                                                                                        \
		if (m_class::_get_validate_property() != m_inherits::_get_validate_property()) {                                                    \
			_validate_property(p_property);                                                                                                 \
		}                                                                                                                                   \
	}                                                                                                                                       \
	_FORCE_INLINE_ bool (Object::*_get_property_can_revert() const)(const StringName &p_name) const {                                       \
		return (bool(Object::*)(const StringName &) const) & m_class::_property_can_revert;                                                 \
	}                                                                                                                                       \
	virtual bool _property_can_revertv(const StringName &p_name) const override {                                                          \
		if (m_class::_get_property_can_revert() != m_inherits::_get_property_can_revert()) {                                                \
			if (_property_can_revert(p_name)) {                                                                                             \
				return true;                                                                                                                \
			}                                                                                                                               \
		}                                                                                                                                   \
		return m_inherits::_property_can_revertv(p_name);                                                                                   \
	}                                                                                                                                       \
	_FORCE_INLINE_ bool (Object::*_get_property_get_revert() const)(const StringName &p_name, Variant &) const {                            \
		return (bool(Object::*)(const StringName &, Variant &) const) & m_class::_property_get_revert;                                      \
	}                                                                                                                                       \
	virtual bool _property_get_revertv(const StringName &p_name, Variant &r_ret) const override {                                          \
		if (m_class::_get_property_get_revert() != m_inherits::_get_property_get_revert()) {                                                \
			if (_property_get_revert(p_name, r_ret)) {                                                                                      \
				return true;                                                                                                                \
			}                                                                                                                               \
		}                                                                                                                                   \
		return m_inherits::_property_get_revertv(p_name, r_ret);                                                                            \
	}                                                                                                                                       \
	_FORCE_INLINE_ void (Object::*_get_notification() const)(int) {                                                                         \
		return (void(Object::*)(int)) & m_class::_notification;                                                                            \
	}                                                                                                                                       \
	virtual void _notification_forwardv(int p_notification) override {                                                                     \
		m_inherits::_notification_forwardv(p_notification);                                                                                 \
		if (m_class::_get_notification() != m_inherits::_get_notification()) {                                                              \
			_notification(p_notification);                                                                                                  \
		}                                                                                                                                   \
	}                                                                                                                                       \
	virtual void _notification_backwardv(int p_notification) override {                                                                    \
		if (m_class::_get_notification() != m_inherits::_get_notification()) {                                                              \
			_notification(p_notification);                                                                                                  \
		}                                                                                                                                   \
		m_inherits::_notification_backwardv(p_notification);                                                                                \
	}                                                                                                                                       \
                                                                                                                                            \
private:

class Object {
public:
	typedef Object self_type;

	enum ConnectFlags : int {
		CONNECT_DEFERRED = 1,
		CONNECT_PERSIST = 2, // Saved with scenes.
		CONNECT_ONE_SHOT = 4,
		CONNECT_REFERENCE_COUNTED = 8,
		CONNECT_APPEND_SOURCE_OBJECT = 16,
	};

	// Classes whose type test is one bit of the object instead of a walk.
	enum class AncestralClass : uint32_t {
		REF_COUNTED = 1 << 0,
		NODE = 1 << 1,
		RESOURCE = 1 << 2,
		SCRIPT = 1 << 3,
		CANVAS_ITEM = 1 << 4,
		CONTROL = 1 << 5,
		NODE_2D = 1 << 6,
		COLLISION_OBJECT_2D = 1 << 7,
		AREA_2D = 1 << 8,
		NODE_3D = 1 << 9,
		VISUAL_INSTANCE_3D = 1 << 10,
		GEOMETRY_INSTANCE_3D = 1 << 11,
		COLLISION_OBJECT_3D = 1 << 12,
		PHYSICS_BODY_3D = 1 << 13,
		MESH_INSTANCE_3D = 1 << 14,
	};

	struct Connection {
		::Signal signal;
		Callable callable;
		uint32_t flags = 0;

		bool operator<(const Connection &p_conn) const;

		operator Variant() const;

		Connection() {}
		Connection(const Variant &p_variant);
	};

	struct InstanceBinding {
		void *binding = nullptr;
		void *token = nullptr;
		VLExtensionInstanceBindingFreeCallback free_callback = nullptr;
		VLExtensionInstanceBindingReferenceCallback reference_callback = nullptr;
	};

	enum {
		NOTIFICATION_POSTINITIALIZE = 0,
		NOTIFICATION_PREDELETE = 1,
		NOTIFICATION_EXTENSION_RELOADED = 2,
		// Sent after the predelete notification; scripts do not see it.
		NOTIFICATION_PREDELETE_LATE = 3,
	};

private:
	friend class _ObjectSignalLock;
	friend class _ObjectDebugLock;
	friend class ClassDB;
	friend class ObjectDB;
	friend class VLVirtualCaller;
	friend class RefCounted;
	friend class PlaceholderExtensionInstance;
	friend bool predelete_handler(Object *);
	friend void postinitialize_handler(Object *);

	struct SignalData {
		struct Slot {
			int reference_count = 0;
			Connection conn;
			List<Connection>::Element *cE = nullptr;
		};

		MethodInfo user;
		HashMap<Callable, Slot> slot_map;
		bool removable = false;
	};

	struct VirtualMethodTracker {
		void **method;
		VirtualMethodTracker *next;
	};

	ObjectVLExtension *_extension = nullptr;
	VLExtensionClassInstancePtr _extension_instance = nullptr;

	Mutex *signal_mutex = nullptr;
	HashMap<StringName, SignalData> signal_map;
	List<Connection> connections;
	mutable SafeRefCount debug_lock_count;
	ObjectID instance_id;

	// Flag word: ancestry tags in bits 0-14, then the one-bit flags.
	uint32_t _ancestry : 15;
	uint32_t _block_signals : 1;
	uint32_t _can_translate : 1;
	uint32_t _emitting : 1;
	uint32_t _predelete_ok : 1;
	uint32_t _queued_for_deletion : 1;
	uint32_t _edited : 1;

	uint32_t _edited_version = 0;
	HashSet<String> editor_section_folding;

	ScriptInstance *script_instance = nullptr;
	HashMap<StringName, Variant> metadata;
	HashMap<StringName, Variant *> metadata_properties;
	mutable const VLType *_vltype_ptr = nullptr;

	BinaryMutex _instance_binding_mutex;
	InstanceBinding *_instance_bindings = nullptr;
	uint32_t _instance_binding_count = 0;

	StringName _translation_domain;
	mutable VirtualMethodTracker *virtual_method_list = nullptr;

	void _add_user_signal(const String &p_name, const Array &p_args = Array());
	bool _has_user_signal(const StringName &p_name) const;
	void _remove_user_signal(const StringName &p_name);
	Error _emit_signal(const Variant **p_args, int p_argcount, Callable::CallError &r_error);
	TypedArray<Dictionary> _get_signal_list() const;
	TypedArray<Dictionary> _get_signal_connection_list(const StringName &p_signal) const;
	TypedArray<Dictionary> _get_incoming_connections() const;
	void _set_bind(const StringName &p_set, const Variant &p_value);
	Variant _get_bind(const StringName &p_name) const;
	void _set_indexed_bind(const NodePath &p_name, const Variant &p_value);
	Variant _get_indexed_bind(const NodePath &p_name) const;
	int _get_method_argument_count_bind(const StringName &p_name) const;

	_FORCE_INLINE_ void _construct_object(bool p_reference);

	Variant _get_meta_bind(const StringName &p_name, const Variant &p_default) const { return get_meta(p_name, p_default); }
	TypedArray<StringName> _get_meta_list_bind() const;
	TypedArray<Dictionary> _get_property_list_bind() const;
	TypedArray<Dictionary> _get_method_list_bind() const;

	void _clear_internal_resource_paths(const Variant &p_var, HashSet<ObjectID> &r_visited);

	// Protected by the debug lock of the call (Part of callp).
	bool _disconnect(const StringName &p_signal, const Callable &p_callable, bool p_force = false);

	void _notify_property_list_changed_internal();

protected:
	StringName _translation_domain_getter() const { return _translation_domain; }

	_FORCE_INLINE_ bool _instance_binding_reference(bool p_reference) {
		bool can_die = true;
		if (_instance_bindings) {
			MutexLock instance_binding_lock(_instance_binding_mutex);
			for (uint32_t i = 0; i < _instance_binding_count; i++) {
				if (_instance_bindings[i].reference_callback) {
					if (!_instance_bindings[i].reference_callback(_instance_bindings[i].token, _instance_bindings[i].binding, p_reference)) {
						can_die = false;
					}
				}
			}
		}
		return can_die;
	}

	_FORCE_INLINE_ bool _has_instance_bindings() const { return _instance_bindings != nullptr; }

	// Used in `RefCounted` and extension callbacks.
	_FORCE_INLINE_ ObjectVLExtension *_get_extension() const { return _extension; }
	_FORCE_INLINE_ VLExtensionClassInstancePtr _get_extension_instance() const { return _extension_instance; }

	virtual void _initialize_classv() { initialize_class(); }
	virtual bool _setv(const StringName &p_name, const Variant &p_property) { return false; }
	virtual bool _getv(const StringName &p_name, Variant &r_property) const { return false; }
	virtual void _get_property_listv(List<PropertyInfo> *p_list, bool p_reversed) const {}
	virtual void _validate_propertyv(PropertyInfo &p_property) const {}
	virtual bool _property_can_revertv(const StringName &p_name) const { return false; }
	virtual bool _property_get_revertv(const StringName &p_name, Variant &r_property) const { return false; }
	virtual void _notification_forwardv(int p_notification) {}
	virtual void _notification_backwardv(int p_notification) {}
	virtual String _to_string();

	static void _bind_methods();
	static void _bind_compatibility_methods() {}
	bool _set(const StringName &p_name, const Variant &p_property) { return false; }
	bool _get(const StringName &p_name, Variant &r_property) const { return false; }
	void _get_property_list(List<PropertyInfo> *p_list) const {}
	void _validate_property(PropertyInfo &p_property) const {}
	bool _property_can_revert(const StringName &p_name) const { return false; }
	bool _property_get_revert(const StringName &p_name, Variant &r_property) const { return false; }
	void _notification(int p_notification) {}

	_FORCE_INLINE_ static void (*_get_bind_methods())() { return &Object::_bind_methods; }
	_FORCE_INLINE_ static void (*_get_bind_compatibility_methods())() { return &Object::_bind_compatibility_methods; }
	_FORCE_INLINE_ bool (Object::*_get_get() const)(const StringName &p_name, Variant &r_ret) const { return &Object::_get; }
	_FORCE_INLINE_ bool (Object::*_get_set() const)(const StringName &p_name, const Variant &p_property) { return &Object::_set; }
	_FORCE_INLINE_ void (Object::*_get_get_property_list() const)(List<PropertyInfo> *p_list) const { return &Object::_get_property_list; }
	_FORCE_INLINE_ void (Object::*_get_validate_property() const)(PropertyInfo &p_property) const { return &Object::_validate_property; }
	_FORCE_INLINE_ bool (Object::*_get_property_can_revert() const)(const StringName &p_name) const { return &Object::_property_can_revert; }
	_FORCE_INLINE_ bool (Object::*_get_property_get_revert() const)(const StringName &p_name, Variant &) const { return &Object::_property_get_revert; }
	_FORCE_INLINE_ void (Object::*_get_notification() const)(int) { return &Object::_notification; }

	Variant _call_bind(const Variant **p_args, int p_argcount, Callable::CallError &r_error);
	Variant _call_deferred_bind(const Variant **p_args, int p_argcount, Callable::CallError &r_error);

	virtual const VLType &_get_typev() const { return get_vltype_static(); }

	virtual bool _uses_signal_mutex() const;

	void _set_ancestry(AncestralClass p_class) { _ancestry |= (uint32_t)p_class; }
	void _define_ancestry(AncestralClass p_class) { _set_ancestry(p_class); }

	static void _get_property_list_from_classdb(const StringName &p_class, List<PropertyInfo> *p_list, bool p_no_inheritance, const Object *p_validator);

	bool _disconnect_internal(const StringName &p_signal, const Callable &p_callable, bool p_force = false) { return _disconnect(p_signal, p_callable, p_force); }

	// The hooks of object creation and deletion.
	void _initialize();
	void _postinitialize();
	bool _predelete();

	static void _add_class_to_classdb(const VLType &p_class, const VLType *p_inherits);

	void _reset_vltype() const;

	// Extension virtual method look-up, filled on first call.
	void _vlvirtual_init_method_ptr(uint32_t p_compat_hash, void *&r_fn_ptr, const StringName &p_fn_name, bool p_compat) const;

	Object(bool p_reference);

public:
	// Type records and registration of Object itself.
	static const VLType &get_vltype_static();
	static const StringName &get_class_static() { return get_vltype_static().get_name(); }
	static void *get_class_ptr_static() {
		static int ptr;
		return &ptr;
	}
	static void initialize_class();
	static void assign_type_static(VLType **p_target, const char *p_name, const VLType *p_parent_type);
	static void register_custom_data_to_otdb() {}

	virtual bool is_class_ptr(void *p_ptr) const { return get_class_ptr_static() == p_ptr; }

	_FORCE_INLINE_ bool _has_ancestry(AncestralClass p_class) const { return _ancestry & (uint32_t)p_class; }

	template <typename T, typename O>
	_FORCE_INLINE_ bool derives_from() const;

	template <typename T>
	static T *cast_to(Object *p_object);
	template <typename T>
	static const T *cast_to(const Object *p_object);

	const VLType &get_vltype() const;

	_FORCE_INLINE_ ObjectID get_instance_id() const { return instance_id; }

	_FORCE_INLINE_ bool is_ref_counted() const { return _has_ancestry(AncestralClass::REF_COUNTED); }

	void detach_from_objectdb();

	// Class identity.
	String get_class() const { return get_class_name(); }
	virtual String get_save_class() const { return get_class(); }
	bool is_class(const String &p_class) const;
	StringName get_class_name() const;
	StringName get_class_name_for_extension(const VLExtension *p_library) const;

	// Properties.
	void set(const StringName &p_name, const Variant &p_value, bool *r_valid = nullptr);
	Variant get(const StringName &p_name, bool *r_valid = nullptr) const;
	void set_indexed(const Vector<StringName> &p_names, const Variant &p_value, bool *r_valid = nullptr);
	Variant get_indexed(const Vector<StringName> &p_names, bool *r_valid = nullptr) const;

	void get_property_list(List<PropertyInfo> *p_list, bool p_reversed = false) const;
	void validate_property(PropertyInfo &p_property) const;
	bool property_can_revert(const StringName &p_name) const;
	Variant property_get_revert(const StringName &p_name) const;

	Variant::Type get_static_property_type(const StringName &p_property, bool *r_valid = nullptr) const;
	Variant::Type get_static_property_type_indexed(const Vector<StringName> &p_path, bool *r_valid = nullptr) const;

	void notify_property_list_changed();

	// Methods.
	bool has_method(const StringName &p_method) const;
	int get_method_argument_count(const StringName &p_method, bool *r_is_valid = nullptr) const;
	void get_method_list(List<MethodInfo> *p_list) const;
	Variant callv(const StringName &p_method, const Array &p_args);
	virtual Variant callp(const StringName &p_method, const Variant **p_args, int p_argcount, Callable::CallError &r_error);
	virtual Variant call_const(const StringName &p_method, const Variant **p_args, int p_argcount, Callable::CallError &r_error);

	template <typename... VarArgs>
	Variant call(const StringName &p_method, VarArgs... p_args) {
		Variant args[sizeof...(p_args) + 1] = { p_args..., Variant() }; // +1 makes sure zero sized arrays are also supported.
		const Variant *argptrs[sizeof...(p_args) + 1];
		for (uint32_t i = 0; i < sizeof...(p_args); i++) {
			argptrs[i] = &args[i];
		}
		Callable::CallError cerr;
		const Variant ret = callp(p_method, sizeof...(p_args) == 0 ? nullptr : (const Variant **)argptrs, sizeof...(p_args), cerr);
		return (cerr.error == Callable::CallError::CALL_OK) ? ret : Variant();
	}

	template <typename... VarArgs>
	void call_deferred(const StringName &p_name, VarArgs... p_args) {
		Variant args[sizeof...(p_args) + 1] = { p_args..., Variant() }; // +1 makes sure zero sized arrays are also supported.
		const Variant *argptrs[sizeof...(p_args) + 1];
		for (uint32_t i = 0; i < sizeof...(p_args); i++) {
			argptrs[i] = &args[i];
		}
		_call_deferredp(p_name, sizeof...(p_args) == 0 ? nullptr : argptrs, sizeof...(p_args));
	}
	// Queues a call on the calling thread's message queue, without error display.
	void _call_deferredp(const StringName &p_name, const Variant **p_args, int p_argcount);

	void set_deferred(const StringName &p_property, const Variant &p_value);

	// Notifications.
	void notification(int p_notification, bool p_reversed = false);
	virtual void _notification_forward(int p_notification);
	virtual void _notification_backward(int p_notification);

	virtual String to_string();

	// Variant-keyed access, used by the indexing operators of values.
	virtual Variant getvar(const Variant &p_key, bool *r_valid = nullptr) const;
	virtual void setvar(const Variant &p_key, const Variant &p_value, bool *r_valid = nullptr);

	// Scripts.
	virtual void set_script(const Variant &p_script);
	virtual Variant get_script() const;
	void set_script_instance(ScriptInstance *p_instance);
	_FORCE_INLINE_ ScriptInstance *get_script_instance() const { return script_instance; }

	// Metadata.
	virtual bool has_meta(const StringName &p_name) const;
	virtual void set_meta(const StringName &p_name, const Variant &p_value);
	virtual void remove_meta(const StringName &p_name);
	virtual Variant get_meta(const StringName &p_name, const Variant &p_default = Variant()) const;
	virtual void get_meta_list(List<StringName> *p_list) const;
	virtual void merge_meta_from(const Object *p_src);

	// Signals.
	template <typename... VarArgs>
	Error emit_signal(const StringName &p_name, VarArgs... p_args) {
		Variant args[sizeof...(p_args) + 1] = { p_args..., Variant() }; // +1 makes sure zero sized arrays are also supported.
		const Variant *argptrs[sizeof...(p_args) + 1];
		for (uint32_t i = 0; i < sizeof...(p_args); i++) {
			argptrs[i] = &args[i];
		}
		return emit_signalp(p_name, sizeof...(p_args) == 0 ? nullptr : (const Variant **)argptrs, sizeof...(p_args));
	}

	virtual Error emit_signalp(const StringName &p_name, const Variant **p_args, int p_argcount);
	virtual bool has_signal(const StringName &p_name) const;
	virtual void get_signal_list(List<MethodInfo> *p_signals) const;
	virtual void get_signal_connection_list(const StringName &p_signal, List<Connection> *p_connections) const;
	virtual void get_all_signal_connections(List<Connection> *p_connections) const;
	virtual int get_persistent_signal_connection_count() const;
	virtual uint32_t get_signal_connection_flags(const StringName &p_name, const Callable &p_callable) const;
	virtual void get_signals_connected_to_this(List<Connection> *p_connections) const;

	virtual Error connect(const StringName &p_signal, const Callable &p_callable, uint32_t p_flags = 0);
	virtual void disconnect(const StringName &p_signal, const Callable &p_callable);
	virtual bool is_connected(const StringName &p_signal, const Callable &p_callable) const;
	virtual bool has_connections(const StringName &p_signal) const;

	void add_user_signal(const MethodInfo &p_signal);

	void set_block_signals(bool p_block);
	bool is_blocking_signals() const;

	// Translation.
	virtual StringName get_translation_domain() const;
	virtual void set_translation_domain(const StringName &p_domain);
	void set_message_translation(bool p_enable);
	bool can_translate_messages() const;
	String tr(const StringName &p_message, const StringName &p_context = StringName()) const;
	String tr_n(const StringName &p_message, const StringName &p_message_plural, int p_n, const StringName &p_context = StringName()) const;
	String _get_locale() const;

	// Editor state.
	virtual void get_argument_options(const StringName &p_function, int p_idx, List<String> *r_options) const;
	void editor_set_section_unfold(const String &p_section, bool p_unfolded, bool p_initializing = false);
	bool editor_is_section_unfolded(const String &p_section);
	const HashSet<String> &editor_get_section_folding() const { return editor_section_folding; }
	void editor_clear_section_folding() { editor_section_folding.clear(); }

	void set_edited(bool p_edited);
	bool is_edited() const;
	uint32_t get_edited_version() const;
	void clear_internal_resource_paths();

	// Lifecycle.
	_ALWAYS_INLINE_ bool is_queued_for_deletion() const { return _queued_for_deletion; }
	void _set_queued_for_deletion(bool p_queued) { _queued_for_deletion = p_queued; }
	void cancel_free();

	// Instance bindings of extensions and script languages.
	void set_instance_binding(void *p_token, void *p_binding, const VLExtensionInstanceBindingCallbacks *p_callbacks);
	void *get_instance_binding(void *p_token, const VLExtensionInstanceBindingCallbacks *p_callbacks);
	bool has_instance_binding(void *p_token);
	void free_instance_binding(void *p_token);

	// Extension instances (hot reload).
	void clear_internal_extension();
	void reset_internal_extension(ObjectVLExtension *p_extension);
	bool is_extension_placeholder() const { return _extension && _extension->is_placeholder; }

	Object();
	virtual ~Object();

	Object(const Object &) = delete;
	Object &operator=(const Object &) = delete;
};

void postinitialize_handler(Object *p_object);
bool predelete_handler(Object *p_object);

// Argument-name and default-value lists of registration code, in parameter order.
template <typename... VarArgs>
Vector<String> sarray(VarArgs... p_args) {
	return Vector<String>{ String(p_args)... };
}

template <typename... VarArgs>
Vector<Variant> varray(VarArgs... p_args) {
	return Vector<Variant>{ Variant(p_args)... };
}

// Declares the ancestry bit that stands for a class in fast type tests.
// Used right after the class declaration: `GD_ANCESTRY(Node, NODE)`.
template <typename T>
struct ObjectAncestry {
	static constexpr bool has_tag = false;
};

#define GD_ANCESTRY(m_class, m_tag)                                                   \
	template <>                                                                       \
	struct ObjectAncestry<m_class> {                                                  \
		static constexpr bool has_tag = true;                                         \
		static constexpr Object::AncestralClass tag = Object::AncestralClass::m_tag; \
	};

template <typename T, typename O>
bool Object::derives_from() const {
	static_assert(std::is_base_of_v<Object, O>, "derives_from can only be used with Object subclasses.");
	static_assert(std::is_base_of_v<Object, T>, "T must be derived from Object.");

	using TNoCV = std::remove_cv_t<T>;
	if constexpr (std::is_base_of_v<TNoCV, O>) {
		return true; // Upcast or the same class.
	} else if constexpr (ObjectAncestry<TNoCV>::has_tag) {
		return _has_ancestry(ObjectAncestry<TNoCV>::tag);
	} else {
		return is_class_ptr(TNoCV::get_class_ptr_static());
	}
}

template <typename T>
T *Object::cast_to(Object *p_object) {
	if (p_object == nullptr) {
		return nullptr;
	}
	if constexpr (std::is_base_of_v<T, Object>) {
		return static_cast<T *>(p_object);
	} else {
		if (p_object->template derives_from<T, Object>()) {
			return static_cast<T *>(p_object);
		}
		return nullptr;
	}
}

template <typename T>
const T *Object::cast_to(const Object *p_object) {
	if (p_object == nullptr) {
		return nullptr;
	}
	if constexpr (std::is_base_of_v<T, Object>) {
		return static_cast<const T *>(p_object);
	} else {
		if (p_object->template derives_from<T, Object>()) {
			return static_cast<const T *>(p_object);
		}
		return nullptr;
	}
}

// Interned names the object model compares against, made on first use.
// (Ordinary names: they may outlive the name table's clean-up silently.)
#define OBJ_NAME(m_name) ([]() -> const StringName & { static const StringName name(m_name); return name; })()

// Keeps an object from being freed while one of its methods or signals runs.
class _ObjectDebugLock {
	ObjectID obj_id;

public:
	_ObjectDebugLock(Object *p_obj);
	~_ObjectDebugLock();
};

// Holds the signal mutex of an object, when it has one.
class _ObjectSignalLock {
	Mutex *mutex;

public:
	_ObjectSignalLock(const Object *p_obj) {
		mutex = p_obj->signal_mutex;
		if (mutex) {
			mutex->lock();
		}
	}
	~_ObjectSignalLock() {
		if (mutex) {
			mutex->unlock();
		}
	}
};

#define OBJ_SIGNAL_LOCK _ObjectSignalLock _signal_lock(this);

// The table of live objects. Hands out ids and resolves them back.
class ObjectDB {
	friend class Object;

	static ObjectID add_instance(Object *p_object);
	static void remove_instance(Object *p_object);

public:
	typedef void (*DebugFunc)(Object *p_obj, void *p_user_data);

	static Object *get_instance(ObjectID p_instance_id);

	template <typename T>
	_ALWAYS_INLINE_ static T *get_instance(ObjectID p_instance_id) {
		return Object::cast_to<T>(get_instance(p_instance_id));
	}

	static void debug_objects(DebugFunc p_func, void *p_user_data);
	static int get_object_count();

	static void setup();
	static void cleanup();
};
