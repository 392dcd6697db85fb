#pragma once

#include "core/object/class_db.h"
#include "core/object/object.h"
#include "core/object/ref_counted.h"
#include "core/templates/rb_map.h"
#include "core/variant/typed_array.h"

// The script bridges of the mobile and web platforms, registered so that
// scripts written for them load and run; on this platform every query finds
// nothing and every call does nothing.

class JavaClass : public RefCounted {
	GDCLASS(JavaClass, RefCounted);

protected:
	static void _bind_methods();
	bool _get(const StringName &p_name, Variant &r_ret) const { return false; }

public:
	virtual Variant callp(const StringName &p_method, const Variant **p_args, int p_argcount, Callable::CallError &r_error) override;

	String get_java_class_name() const { return String(); }
	TypedArray<Dictionary> get_java_method_list() const { return TypedArray<Dictionary>(); }
	Ref<JavaClass> get_java_parent_class() const { return Ref<JavaClass>(); }
	bool has_java_method(const StringName &p_method) const { return false; }
};

class JavaObject : public RefCounted {
	GDCLASS(JavaObject, RefCounted);

protected:
	static void _bind_methods();

public:
	virtual Variant callp(const StringName &p_method, const Variant **p_args, int p_argcount, Callable::CallError &r_error) override;

	Ref<JavaClass> get_java_class() const { return Ref<JavaClass>(); }
	bool has_java_method(const StringName &p_method) const { return false; }
};

class JavaClassWrapper : public Object {
	GDCLASS(JavaClassWrapper, Object);

	static JavaClassWrapper *singleton;
	Ref<JavaObject> exception;

protected:
	static void _bind_methods();

public:
	static JavaClassWrapper *get_singleton() { return singleton; }

	Ref<JavaClass> wrap(const String &p_class) { return Ref<JavaClass>(); }
	Ref<JavaObject> get_exception() { return exception; }

	JavaClassWrapper();
	~JavaClassWrapper();
};

class JNISingleton : public Object {
	GDCLASS(JNISingleton, Object);

	struct MethodData {
		Vector<Variant::Type> argtypes;
	};
	RBMap<StringName, MethodData> method_map;
	Ref<JavaObject> wrapped_object;

protected:
	static void _bind_methods();

public:
	virtual Variant callp(const StringName &p_method, const Variant **p_args, int p_argcount, Callable::CallError &r_error) override;

	bool has_java_method(const StringName &p_method) const { return method_map.has(p_method); }
};

class JavaScriptObject : public RefCounted {
	GDCLASS(JavaScriptObject, RefCounted);

protected:
	static void _bind_methods() {}
};

class JavaScriptBridge : public Object {
	GDCLASS(JavaScriptBridge, Object);

	static JavaScriptBridge *singleton;

protected:
	static void _bind_methods();

public:
	static JavaScriptBridge *get_singleton() { return singleton; }

	Variant eval(const String &p_code, bool p_use_global_exec_context = false) { return Variant(); }
	Ref<JavaScriptObject> get_interface(const String &p_interface) { return Ref<JavaScriptObject>(); }
	Ref<JavaScriptObject> create_callback(const Callable &p_callable) { return Ref<JavaScriptObject>(); }
	bool is_js_buffer(const Ref<JavaScriptObject> &p_js_obj) { return false; }
	PackedByteArray js_buffer_to_packed_byte_array(const Ref<JavaScriptObject> &p_js_obj) { return PackedByteArray(); }
	Variant _create_object_bind(const Variant **p_args, int p_argcount, Callable::CallError &r_error);
	void download_buffer(const Vector<uint8_t> &p_arr, const String &p_name, const String &p_mime = "application/octet-stream") {}
	bool pwa_needs_update() const { return false; }
	Error pwa_update() { return ERR_UNAVAILABLE; }
	void force_fs_sync() {}

	JavaScriptBridge();
	~JavaScriptBridge();
};

void register_platform_apis();
void unregister_platform_apis();
