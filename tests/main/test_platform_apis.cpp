#include "main/platform_apis.h"

#include "core/config/engine.h"
#include "core/object/class_db.h"

#include <gtest/gtest.h>

TEST(PlatformApis, BridgesAreRegisteredInertAndRemoved) {
	Engine engine;
	register_platform_apis();

	EXPECT_TRUE(ClassDB::can_instantiate("JavaClass"));
	EXPECT_TRUE(ClassDB::can_instantiate("JavaObject"));
	EXPECT_TRUE(ClassDB::can_instantiate("JNISingleton"));
	EXPECT_TRUE(ClassDB::can_instantiate("JavaClassWrapper"));
	EXPECT_FALSE(ClassDB::can_instantiate("JavaScriptBridge"));
	EXPECT_FALSE(ClassDB::can_instantiate("JavaScriptObject"));
	EXPECT_TRUE(engine.has_singleton("JavaClassWrapper"));
	EXPECT_TRUE(engine.has_singleton("JavaScriptBridge"));

	JavaClassWrapper *wrapper = JavaClassWrapper::get_singleton();
	ASSERT_NE(wrapper, nullptr);
	EXPECT_TRUE(wrapper->wrap("java.lang.String").is_null());
	EXPECT_TRUE(wrapper->get_exception().is_null());

	JavaScriptBridge *bridge = JavaScriptBridge::get_singleton();
	ASSERT_NE(bridge, nullptr);
	EXPECT_EQ(bridge->eval("1 + 1").get_type(), Variant::NIL);
	EXPECT_EQ(bridge->pwa_update(), ERR_UNAVAILABLE);

	Callable::CallError ce;
	bridge->_create_object_bind(nullptr, 0, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS);
	EXPECT_EQ(ce.expected, 1);

	const Variant number = 5;
	const Variant *number_arg[] = { &number };
	ce = Callable::CallError();
	bridge->_create_object_bind(number_arg, 1, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT);
	EXPECT_EQ(ce.argument, 0);
	EXPECT_EQ(ce.expected, int(Variant::STRING));

	const Variant name = "Array";
	const Variant *name_arg[] = { &name };
	ce = Callable::CallError();
	const Variant made = bridge->_create_object_bind(name_arg, 1, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_OK);
	EXPECT_EQ(Ref<JavaScriptObject>(made).is_null(), true);

	// A dynamic call on a JNI singleton without such a method: the normal
	// call's error.
	JNISingleton *jni = memnew(JNISingleton);
	ce = Callable::CallError();
	jni->callp("nothing_here", nullptr, 0, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND);
	EXPECT_FALSE(jni->has_java_method("nothing_here"));
	memdelete(jni);

	unregister_platform_apis();
	EXPECT_EQ(JavaClassWrapper::get_singleton(), nullptr);
	EXPECT_EQ(JavaScriptBridge::get_singleton(), nullptr);
}
