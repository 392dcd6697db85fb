#include "core/core_bind.h"

#include "core/config/engine.h"
#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "core/io/marshalls.h"
#include "core/io/resource_loader.h"
#include "core/io/resource_saver.h"
#include "core/object/callable_method_pointer.h"
#include "core/object/class_db.h"
#include "core/object/script_language.h"
#include "core/string/print_string.h"
#include "core/variant/typed_array.h"

#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/stat.h>

// The test program registers the core (tests/test_main.cpp), which creates
// the script-facing singletons over the Linux OS object.

namespace {

std::string u8(const String &p_str) {
	return std::string(p_str.utf8().get_data());
}

Variant call(Object *p_obj, const char *p_method, const Vector<Variant> &p_args) {
	Vector<const Variant *> ptrs;
	for (const Variant &v : p_args) {
		ptrs.push_back(&v);
	}
	Callable::CallError ce;
	Variant ret = p_obj->callp(StringName(p_method), ptrs.ptrw(), ptrs.size(), ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_OK) << p_method;
	return ret;
}

PackedStringArray strings(std::initializer_list<const char *> p_list) {
	PackedStringArray ret;
	for (const char *s : p_list) {
		ret.push_back(String::utf8(s));
	}
	return ret;
}

} // namespace

// OS

TEST(CoreBindOS, ExecuteAppendsOneElementAndPassesArgumentsLiterally) {
	CoreBind::OS *os = CoreBind::OS::get_singleton();
	ASSERT_NE(os, nullptr);
	Array output;
	output.push_back("before");
	// Shell syntax in arguments reaches the program as plain text.
	const Variant code = call(os, "execute", { "echo", strings({ "a;b", "$(id)", "`x`", "|" }), output });
	EXPECT_EQ((int)code, 0);
	ASSERT_EQ(output.size(), 2);
	EXPECT_EQ(u8(output[0]), "before");
	EXPECT_EQ(u8(output[1]), "a;b $(id) `x` |\n");

	// Without an output array, the shared default stays empty.
	EXPECT_EQ((int)call(os, "execute", { "sh", strings({ "-c", "echo hi; exit 3" }) }), 3);
	EXPECT_TRUE(ClassDB::get_default_array_arg().is_empty());

	// The program path is not a command line.
	Array none;
	EXPECT_NE((int)call(os, "execute", { "echo x; true", PackedStringArray(), none }), 0);
	ASSERT_EQ(none.size(), 1);
	EXPECT_EQ(u8(none[0]), "");
}

TEST(CoreBindOS, CreateProcessPassesArgumentsLiterally) {
	CoreBind::OS *os = CoreBind::OS::get_singleton();
	const int pid = call(os, "create_process", { "sh", strings({ "-c", "exit 5", "; exit 7" }) });
	ASSERT_GT(pid, 0);
	for (int i = 0; i < 200 && os->is_process_running(pid); i++) {
		::OS::get_singleton()->delay_usec(10000);
	}
	EXPECT_EQ(os->get_process_exit_code(pid), 5);
}

TEST(CoreBindOS, DelaysRefuseNegativeValues) {
	CoreBind::OS *os = CoreBind::OS::get_singleton();
	ErrorCapture ec;
	call(os, "delay_msec", { -1 });
	EXPECT_EQ(ec.last().message, "Can't sleep for -1 milliseconds. The delay provided must be greater than or equal to 0 milliseconds.");
	call(os, "delay_usec", { -5 });
	EXPECT_EQ(ec.last().message, "Can't sleep for -5 microseconds. The delay provided must be greater than or equal to 0 microseconds.");
	EXPECT_EQ(ec.count(), 2u);
	call(os, "delay_usec", { 0 });
	EXPECT_EQ(ec.count(), 2u);
}

TEST(CoreBindOS, Entropy) {
	CoreBind::OS *os = CoreBind::OS::get_singleton();
	EXPECT_EQ(PackedByteArray(call(os, "get_entropy", { 16 })).size(), 16);
	ErrorCapture ec;
	EXPECT_EQ(PackedByteArray(call(os, "get_entropy", { -1 })).size(), 0);
	EXPECT_EQ(ec.count(), 1u);
}

TEST(CoreBindOS, BindingsAndCompatibility) {
	EXPECT_TRUE((bool)call(CoreBind::OS::get_singleton(), "is_debug_build", {}));
	MethodInfo mi;
	ASSERT_TRUE(ClassDB::get_method_info("OS", "execute", &mi));
	ASSERT_EQ(mi.arguments.size(), 5u);
	EXPECT_EQ(u8(mi.arguments[2].name), "output");
	MethodBind *execute = ClassDB::get_method("OS", "execute");
	ASSERT_NE(execute, nullptr);
	EXPECT_EQ(execute->get_default_argument_count(), 3);

	for (const char *name : { "read_string_from_stdin", "read_buffer_from_stdin", "execute_with_pipe" }) {
		EXPECT_FALSE(ClassDB::get_method_compatibility_hashes("OS", name).is_empty()) << name;
	}
	EXPECT_EQ(ClassDB::get_method_compatibility_hashes("OS", "read_string_from_stdin").size(), 2);
	EXPECT_FALSE(ClassDB::get_method_compatibility_hashes("Semaphore", "post").is_empty());

	EXPECT_EQ(ClassDB::get_integer_constant("OS", "STD_HANDLE_UNKNOWN"), 4);
	EXPECT_EQ(ClassDB::get_integer_constant("OS", "SYSTEM_DIR_RINGTONES"), 7);
	EXPECT_EQ(ClassDB::class_get_default_property_value("OS", "low_processor_usage_mode_sleep_usec"), Variant(6900));
}

// Loggers

namespace {

class RecordingLogger : public CoreBind::Logger {
public:
	std::vector<std::string> *shared = nullptr;
	std::string tag;
	std::vector<std::string> messages;
	std::vector<int> error_types;

	void log_message(const String &p_text, bool p_error) override {
		messages.push_back(u8(p_text));
		if (shared) {
			shared->push_back(tag);
		}
	}
	void log_error(const char *p_function, const char *p_file, int p_line, const char *p_code, const char *p_rationale, bool p_editor_notify, ErrorType p_error_type, const TypedArray<ScriptBacktrace> &p_script_backtraces) override {
		error_types.push_back(p_error_type);
	}
};

} // namespace

TEST(CoreBindLogger, AddRemoveAndOrder) {
	CoreBind::OS *os = CoreBind::OS::get_singleton();
	std::vector<std::string> order;
	Ref<RecordingLogger> a;
	a.instantiate();
	a->tag = "A";
	a->shared = &order;
	Ref<RecordingLogger> b;
	b.instantiate();
	b->tag = "B";
	b->shared = &order;

	{
		ErrorCapture ec;
		os->remove_logger(a);
		EXPECT_EQ(ec.last().message, "Could not remove logger, as it hasn't been added.");
	}

	os->add_logger(a);
	os->add_logger(b);
	{
		ErrorCapture ec;
		os->add_logger(a);
		EXPECT_EQ(ec.last().message, "Could not add logger, as it has already been added.");
	}

	const std::string long_text(3000, 'x');
	print_line(String::utf8(long_text.c_str()));
	ASSERT_EQ(a->messages.size(), 1u);
	EXPECT_EQ(a->messages[0], long_text + "\n");
	ASSERT_GE(order.size(), 2u);
	EXPECT_EQ(order[order.size() - 2], "A");
	EXPECT_EQ(order.back(), "B");

	WARN_PRINT("careful");
	ASSERT_FALSE(a->error_types.empty());
	EXPECT_EQ(a->error_types.back(), CoreBind::Logger::ERROR_TYPE_WARNING);

	os->remove_logger(a);
	os->remove_logger(b);
	print_line("after");
	EXPECT_EQ(a->messages.size(), 1u);
}

// Threads and locks

namespace {

class ThreadHelper : public Object {
public:
	Ref<CoreBind::Thread> thread;
	Variant self_wait_result = 1;

	int answer() { return 42; }
	void wait_on_self() { self_wait_result = thread->wait_to_finish(); }
	void takes_one(int p_value) {}
};

} // namespace

TEST(CoreBindThread, StartWaitAndMisuse) {
	ThreadHelper helper;
	Ref<CoreBind::Thread> t;
	t.instantiate();
	EXPECT_EQ(u8(t->get_id()), "0");

	{
		ErrorCapture ec;
		EXPECT_EQ(t->wait_to_finish(), Variant());
		EXPECT_EQ(ec.last().message, "Thread must have been started to wait for its completion.");
		EXPECT_EQ(t->start(callable_mp(&helper, &ThreadHelper::answer), CoreBind::Thread::Priority(3)), ERR_INVALID_PARAMETER);
		EXPECT_EQ(t->start(callable_mp(&helper, &ThreadHelper::answer), CoreBind::Thread::Priority(-1)), ERR_INVALID_PARAMETER);
		EXPECT_FALSE(t->is_started());
	}

	ASSERT_EQ(t->start(callable_mp(&helper, &ThreadHelper::answer)), OK);
	{
		ErrorCapture ec;
		EXPECT_EQ(t->start(callable_mp(&helper, &ThreadHelper::answer)), ERR_ALREADY_IN_USE);
		EXPECT_EQ(ec.last().message, "Thread already started.");
	}
	EXPECT_EQ(t->wait_to_finish(), Variant(42));
	EXPECT_FALSE(t->is_started());
	EXPECT_FALSE(t->is_alive());

	// Started again after the join.
	ASSERT_EQ(t->start(callable_mp(&helper, &ThreadHelper::answer)), OK);
	EXPECT_EQ(t->wait_to_finish(), Variant(42));
}

TEST(CoreBindThread, WaitingOnItselfIsRefused) {
	ThreadHelper helper;
	helper.thread.instantiate();
	ErrorCapture ec;
	ASSERT_EQ(helper.thread->start(callable_mp(&helper, &ThreadHelper::wait_on_self)), OK);
	while (helper.thread->is_alive()) {
		::OS::get_singleton()->delay_usec(1000);
	}
	EXPECT_EQ(helper.self_wait_result, Variant());
	ASSERT_FALSE(ec.empty());
	EXPECT_EQ(ec.last().message, "Threads can't wait to finish on themselves, another thread must wait.");
	// The refused call changed nothing: the owner still joins it.
	EXPECT_TRUE(helper.thread->is_started());
	helper.thread->wait_to_finish();
	EXPECT_FALSE(helper.thread->is_started());
}

TEST(CoreBindThread, CallErrorIsReported) {
	ThreadHelper helper;
	Ref<CoreBind::Thread> t;
	t.instantiate();
	ErrorCapture ec;
	ASSERT_EQ(t->start(callable_mp(&helper, &ThreadHelper::takes_one)), OK);
	EXPECT_EQ(t->wait_to_finish(), Variant());
	ASSERT_FALSE(ec.empty());
	EXPECT_EQ(ec.last().message.rfind("Could not call function '", 0), 0u) << ec.last().message;
}

TEST(CoreBindThread, SemaphoreAndMutex) {
	Ref<CoreBind::Semaphore> s;
	s.instantiate();
	EXPECT_FALSE(s->try_wait());
	{
		ErrorCapture ec;
		s->post(0);
		EXPECT_EQ(ec.count(), 1u);
	}
	EXPECT_FALSE(s->try_wait());
	s->post(3);
	EXPECT_TRUE(s->try_wait());
	EXPECT_TRUE(s->try_wait());
	EXPECT_TRUE(s->try_wait());
	EXPECT_FALSE(s->try_wait());

	Ref<CoreBind::Mutex> m;
	m.instantiate();
	m->lock();
	EXPECT_TRUE(m->try_lock()); // Recursive.
	m->unlock();
	m->unlock();
}

// Marshalls

TEST(CoreBindMarshalls, MalformedInputFailsCleanly) {
	CoreBind::Marshalls *m = CoreBind::Marshalls::get_singleton();
	ASSERT_NE(m, nullptr);
	struct Case {
		const char *text;
	} cases[] = { { "@@@@" }, { "QQ" }, { "QUJD=A" }, { "é" }, { "====" } };
	for (const Case &c : cases) {
		ErrorCapture ec;
		EXPECT_TRUE(m->base64_to_raw(String::utf8(c.text)).is_empty()) << c.text;
		EXPECT_EQ(m->base64_to_utf8(String::utf8(c.text)), String()) << c.text;
		EXPECT_EQ(m->base64_to_variant(String::utf8(c.text)), Variant()) << c.text;
		EXPECT_FALSE(ec.empty()) << c.text;
	}
	{
		ErrorCapture ec;
		EXPECT_TRUE(m->base64_to_raw("").is_empty());
		EXPECT_EQ(m->base64_to_utf8(""), String());
		EXPECT_EQ(m->utf8_to_base64(""), String());
		EXPECT_TRUE(ec.empty());
		EXPECT_EQ(m->raw_to_base64(Vector<uint8_t>()), String());
		EXPECT_EQ(ec.count(), 1u);
	}
	// Valid Base64 that is no variant encoding.
	ErrorCapture ec;
	EXPECT_EQ(m->base64_to_variant("AAE="), Variant());
	EXPECT_EQ(ec.last().message, "Error when trying to decode Variant.");
}

TEST(CoreBindMarshalls, RoundTripsAndObjects) {
	CoreBind::Marshalls *m = CoreBind::Marshalls::get_singleton();
	Dictionary d;
	d["a"] = 1;
	d["b"] = Vector3(1, 2, 3);
	for (const Variant &v : { Variant(), Variant(7), Variant("héllo"), Variant(d) }) {
		EXPECT_EQ(m->base64_to_variant(m->variant_to_base64(v)), v);
	}
	EXPECT_EQ(u8(m->base64_to_utf8(m->utf8_to_base64(String::utf8("zoë")))), "zoë");
	EXPECT_EQ(m->raw_to_base64(m->base64_to_raw("AAEC")), String("AAEC"));
	// Decoded bytes stop at a zero byte.
	EXPECT_EQ(u8(m->base64_to_utf8("YQBi")), "a");

	// A whole object is refused unless asked for.
	Ref<RefCounted> obj;
	obj.instantiate();
	const String full = m->variant_to_base64(obj, true);
	ASSERT_FALSE(full.is_empty());
	ErrorCapture ec;
	EXPECT_EQ(m->base64_to_variant(full), Variant());
	EXPECT_EQ(ec.last().message, "Error when trying to decode Variant.");
	EXPECT_EQ(Object::cast_to<Object>(m->base64_to_variant(full, true))->get_class(), "RefCounted");

	const Variant as_id = m->base64_to_variant(m->variant_to_base64(obj));
	EncodedObjectAsID *eid = Object::cast_to<EncodedObjectAsID>(as_id);
	ASSERT_NE(eid, nullptr);
	EXPECT_EQ(eid->get_object_id(), obj->get_instance_id());
}

// ClassDB

TEST(CoreBindClassDB, QueriesAndCalls) {
	CoreBind::Special::ClassDB cdb;
	EXPECT_TRUE(cdb.is_parent_class("RefCounted", "RefCounted"));
	EXPECT_FALSE(cdb.get_inheriters_from_class("RefCounted").has("RefCounted"));
	EXPECT_EQ(cdb.class_get_signal("Object", "no_such_signal"), Variant(Dictionary()));
	EXPECT_TRUE(cdb.class_has_integer_constant("Thread", "PRIORITY_HIGH"));
	EXPECT_EQ(cdb.class_get_method_argument_count("Object", "no_such_method"), 0);
	{
		ErrorCapture ec;
		EXPECT_EQ(cdb.class_get_integer_constant("Object", "NO_SUCH"), 0);
		EXPECT_EQ(ec.count(), 1u);
	}

	Variant inst = cdb.instantiate("RefCounted");
	ASSERT_EQ(inst.get_type(), Variant::OBJECT);
	EXPECT_EQ(Object::cast_to<RefCounted>(inst)->get_reference_count(), 1);
	EXPECT_EQ(cdb.instantiate("Script"), Variant());

	Ref<CoreBind::Thread> t;
	t.instantiate();
	EXPECT_EQ(cdb.class_set_property(t.ptr(), "no_such_property", 1), ERR_UNAVAILABLE);
	EXPECT_EQ(cdb.class_get_property(t.ptr(), "PRIORITY_HIGH"), Variant(2));

	Callable::CallError ce;
	const Variant cls = "Thread";
	const Variant static_method = "is_main_thread";
	const Variant member_method = "get_id";
	const Variant number = 5;
	{
		const Variant *args[] = { &cls };
		EXPECT_EQ(cdb.class_call_static(args, 1, ce).get_type(), Variant::NIL);
		EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS);
	}
	{
		ce = Callable::CallError();
		const Variant *args[] = { &number, &static_method };
		cdb.class_call_static(args, 2, ce);
		EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT);
	}
	{
		ce = Callable::CallError();
		ErrorCapture ec;
		const Variant *args[] = { &cls, &member_method };
		EXPECT_EQ(cdb.class_call_static(args, 2, ce).get_type(), Variant::NIL);
		EXPECT_EQ(ec.last().message, "Method is not static.");
	}
	{
		ce = Callable::CallError();
		const Variant *args[] = { &cls, &static_method };
		EXPECT_EQ(cdb.class_call_static(args, 2, ce), Variant(::Thread::is_main_thread()));
		EXPECT_EQ(ce.error, Callable::CallError::CALL_OK);
	}
}

// Engine

TEST(CoreBindEngine, RegisterSingleton) {
	ASSERT_EQ(::Engine::get_singleton(), nullptr);
	::Engine engine;
	CoreBind::Engine *e = CoreBind::Engine::get_singleton();
	ASSERT_NE(e, nullptr);
	Object holder;
	ErrorCapture ec;
	for (const char *bad : { "1abc", "a-b", "a b", "" }) {
		e->register_singleton(StringName(bad), &holder);
		EXPECT_EQ(ec.last().message, "Singleton name is not a valid identifier: '" + std::string(bad) + "'.");
		EXPECT_FALSE(e->has_singleton(StringName(bad)));
	}
	e->register_singleton("My_Singleton1", &holder);
	EXPECT_EQ(e->get_singleton_object("My_Singleton1"), &holder);
	e->register_singleton("My_Singleton1", nullptr);
	EXPECT_EQ(ec.last().message, "Singleton already registered: 'My_Singleton1'.");
	EXPECT_EQ(e->get_singleton_object("My_Singleton1"), &holder);
}

// Geometry

TEST(CoreBindGeometry, ResultShapes) {
	CoreBind::Geometry2D *g2 = CoreBind::Geometry2D::get_singleton();
	CoreBind::Geometry3D *g3 = CoreBind::Geometry3D::get_singleton();
	ASSERT_NE(g2, nullptr);
	ASSERT_NE(g3, nullptr);

	EXPECT_EQ(g2->segment_intersects_segment(Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1)), Variant());
	EXPECT_EQ(g2->segment_intersects_segment(Vector2(0, 0), Vector2(2, 2), Vector2(0, 2), Vector2(2, 0)), Variant(Vector2(1, 1)));
	EXPECT_EQ(g2->line_intersects_line(Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 0)), Variant());
	EXPECT_EQ(g2->segment_intersects_circle(Vector2(0, 0), Vector2(1, 0), Vector2(5, 5), 1), -1);
	Vector<Vector2> two;
	two.push_back(Vector2(0, 0));
	two.push_back(Vector2(1, 0));
	EXPECT_FALSE(g2->is_polygon_clockwise(two));
	EXPECT_TRUE(g2->triangulate_delaunay(two).is_empty());

	Vector<Vector2> square;
	square.push_back(Vector2(0, 0));
	square.push_back(Vector2(1, 0));
	square.push_back(Vector2(1, 1));
	square.push_back(Vector2(0, 1));
	const Vector<Vector2> hull = g2->convex_hull(square);
	ASSERT_EQ(hull.size(), 5);
	EXPECT_EQ(hull[0], hull[4]);

	{
		ErrorCapture ec;
		Vector<Size2> sizes;
		sizes.push_back(Size2(0.5, 3));
		const Dictionary atlas = g2->make_atlas(sizes);
		EXPECT_EQ(PackedVector2Array(atlas["points"]).size(), 0);
		EXPECT_EQ(Vector2i(atlas["size"]), Vector2i());
		EXPECT_FALSE(ec.empty());
		EXPECT_EQ(g2->offset_polyline(two, 10, CoreBind::Geometry2D::JOIN_SQUARE, CoreBind::Geometry2D::END_POLYGON).size(), 0);
		EXPECT_EQ(ec.last().message, "Attempt to offset a polyline like a polygon (use offset_polygon instead).");
	}
	EXPECT_EQ(g2->bresenham_line(Point2i(0, 0), Point2i(3, 0)).size(), 4);
	EXPECT_EQ(g2->merge_polygons(square, square).size(), 1);

	EXPECT_EQ(g3->build_box_planes(Vector3(1, 1, 1)).size(), 6);
	EXPECT_EQ(g3->build_cylinder_planes(1, 2, 8).size(), 10);
	EXPECT_EQ(g3->build_capsule_planes(1, 2, 8, 2).size(), 40);
	{
		ErrorCapture ec;
		EXPECT_EQ(g3->build_cylinder_planes(1, 2, 8, Vector3::Axis(3)).size(), 0);
		EXPECT_EQ(ec.count(), 1u);
	}
	EXPECT_EQ(g3->get_triangle_barycentric_coords(Vector3(5, 5, 5), Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 0, 0)), Vector3());
	// Starting inside and leaving: no entry point.
	EXPECT_TRUE(g3->segment_intersects_sphere(Vector3(), Vector3(5, 0, 0), Vector3(), 1).is_empty());
	EXPECT_EQ(g3->segment_intersects_sphere(Vector3(-5, 0, 0), Vector3(5, 0, 0), Vector3(), 1).size(), 2);
	const Vector<Vector3> closest = g3->get_closest_points_between_segments(Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(1, 1, 0), Vector3(1, 3, 0));
	ASSERT_EQ(closest.size(), 2);
	EXPECT_EQ(closest[0], Vector3(1, 0, 0));
	EXPECT_EQ(closest[1], Vector3(1, 1, 0));
}

// Resource loading and saving

TEST(CoreBindResource, LoadSaveAndCache) {
	CoreBind::ResourceLoader *loader = CoreBind::ResourceLoader::get_singleton();
	CoreBind::ResourceSaver *saver = CoreBind::ResourceSaver::get_singleton();
	ASSERT_NE(loader, nullptr);
	ASSERT_NE(saver, nullptr);
	{
		ErrorCapture ec;
		EXPECT_TRUE(loader->load("res://no_such_file_here.tres").is_null());
		EXPECT_EQ(ec.last().message, "Error loading resource: 'res://no_such_file_here.tres'.");
	}
	{
		ErrorCapture ec;
		Ref<Resource> unnamed;
		unnamed.instantiate();
		EXPECT_EQ(saver->save(unnamed, ""), ERR_INVALID_PARAMETER);
		EXPECT_EQ(ec.last().message, "Can't save resource to empty path. Provide non-empty path or a Resource with non-empty resource_path.");
	}
	Ref<Resource> cached;
	cached.instantiate();
	cached->set_path("res://core_bind_cached.tres");
	EXPECT_TRUE(loader->has_cached("core_bind_cached.tres"));
	EXPECT_EQ(loader->get_cached_ref("core_bind_cached.tres"), cached);
	EXPECT_EQ(saver->get_resource_id_for_path("res://core_bind_cached.tres"), -1);
	EXPECT_EQ(ClassDB::get_integer_constant("ResourceSaver", "FLAG_REPLACE_SUBRESOURCE_PATHS"), 64);
	EXPECT_TRUE(ClassDB::is_enum_bitfield("ResourceSaver", "SaverFlags"));
}

// A short-lived instance made by the class database leaves the singleton alone.
TEST(CoreBindSingletons, FirstInstanceStays) {
	CoreBind::OS *os = CoreBind::OS::get_singleton();
	CoreBind::Geometry2D *g2 = CoreBind::Geometry2D::get_singleton();
	Object *other_os = ClassDB::instantiate("OS");
	Object *other_g2 = ClassDB::instantiate("Geometry2D");
	EXPECT_EQ(CoreBind::OS::get_singleton(), os);
	EXPECT_EQ(CoreBind::Geometry2D::get_singleton(), g2);
	memdelete(other_os);
	memdelete(other_g2);
	EXPECT_EQ(CoreBind::OS::get_singleton(), os);
	EXPECT_EQ(CoreBind::Geometry2D::get_singleton(), g2);
}

// The URI reaches the opener as one argument, never through a shell; engine
// paths are warned about and still passed on.
TEST(CoreBindOS, ShellOpenPassesTheUriAsOneArgument) {
	CoreBind::OS *os = CoreBind::OS::get_singleton();
	const String dir = ::OS::get_singleton()->get_temp_path().path_join("core_bind_shell_open");
	DirAccess::make_dir_recursive_absolute(dir);
	const String script = dir.path_join("xdg-open");
	const String record = dir.path_join("args.txt");
	{
		Ref<FileAccess> f = FileAccess::open(script, FileAccess::WRITE);
		ASSERT_TRUE(f.is_valid());
		f->store_string("#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" + record + "'\n");
	}
	ASSERT_EQ(chmod(script.utf8().get_data(), 0755), 0);

	const String old_path = ::OS::get_singleton()->get_environment("PATH");
	::OS::get_singleton()->set_environment("PATH", dir + ":" + old_path);
	struct Case {
		const char *uri;
		const char *warning;
	} cases[] = {
		{ "https://example.com/a b;$(touch x)`y`", nullptr },
		{ "res://icon.svg", "Attempting to open an URL with the \"res://\" protocol. Use `ProjectSettings.globalize_path()` to convert a Vorel-specific path to a system path before opening it with `OS.shell_open()`." },
		{ "user://save.dat", "Attempting to open an URL with the \"user://\" protocol. Use `ProjectSettings.globalize_path()` to convert a Vorel-specific path to a system path before opening it with `OS.shell_open()`." },
	};
	for (const Case &c : cases) {
		ErrorCapture ec;
		EXPECT_EQ(os->shell_open(String::utf8(c.uri)), OK) << c.uri;
		EXPECT_EQ(FileAccess::get_file_as_string(record), "1|" + String::utf8(c.uri) + "|") << c.uri;
		if (c.warning) {
			ASSERT_EQ(ec.count(), 1u);
			EXPECT_EQ(ec.last().error, c.warning);
			EXPECT_EQ(ec.last().type, ERR_HANDLER_WARNING);
		} else {
			EXPECT_TRUE(ec.empty());
		}
	}
	::OS::get_singleton()->set_environment("PATH", old_path);
	EXPECT_FALSE(FileAccess::exists(dir.path_join("x")));
}

TEST(CoreBindClassDB, CompletionOffersExposedClasses) {
	CoreBind::Special::ClassDB cdb;
	List<String> options;
	cdb.get_argument_options("instantiate", 0, &options);
	EXPECT_NE(options.find("\"RefCounted\""), nullptr);
	List<String> second;
	cdb.get_argument_options("is_parent_class", 1, &second);
	EXPECT_NE(second.find("\"Object\""), nullptr);
	List<String> method_arg;
	cdb.get_argument_options("class_has_method", 1, &method_arg);
	EXPECT_EQ(method_arg.find("\"Object\""), nullptr);
}

TEST(CoreBindEngine, NoBacktracesWithoutLanguages) {
	CoreBind::Engine *e = CoreBind::Engine::get_singleton();
	EXPECT_EQ(e->capture_script_backtraces().size(), ScriptServer::get_language_count());
	EXPECT_EQ(ClassDB::get_method("Engine", "capture_script_backtraces")->get_default_argument_count(), 1);
}

TEST(CoreBindEngine, PropertiesReachTheEngine) {
	ASSERT_EQ(::Engine::get_singleton(), nullptr);
	::Engine engine;
	CoreBind::Engine *e = CoreBind::Engine::get_singleton();

	call(e, "set_max_fps", { 75 });
	EXPECT_EQ(engine.get_max_fps(), 75);
	EXPECT_EQ((int)call(e, "get_max_fps", {}), 75);
	e->set("max_fps", 30);
	EXPECT_EQ(engine.get_max_fps(), 30);

	e->set("time_scale", 0.5);
	EXPECT_EQ((double)e->get("time_scale"), 0.5);
	engine.set_freeze_time_scale(true);
	EXPECT_EQ((double)call(e, "get_time_scale", {}), 0.0);
	engine.set_freeze_time_scale(false);
	EXPECT_EQ((double)e->get("time_scale"), 0.5);

	e->set("physics_ticks_per_second", 120);
	EXPECT_EQ(engine.get_physics_ticks_per_second(), 120);
	{
		// Refused by the engine; the value stays.
		ErrorCapture ec;
		e->set("physics_ticks_per_second", 0);
		EXPECT_FALSE(ec.empty());
		EXPECT_EQ((int)e->get("physics_ticks_per_second"), 120);
	}
	e->set("max_physics_steps_per_frame", 4);
	EXPECT_EQ(engine.get_max_physics_steps_per_frame(), 4);
	e->set("physics_jitter_fix", 0.25);
	EXPECT_EQ(engine.get_physics_jitter_fix(), 0.25);

	const bool printing = engine.is_printing_to_stdout();
	e->set("print_to_stdout", !printing);
	EXPECT_EQ(engine.is_printing_to_stdout(), !printing);
	EXPECT_EQ((bool)call(e, "is_printing_to_stdout", {}), !printing);
	e->set("print_to_stdout", printing);
	const bool errors = engine.is_printing_error_messages();
	call(e, "set_print_error_messages", { !errors });
	EXPECT_EQ((bool)e->get("print_error_messages"), !errors);
	call(e, "set_print_error_messages", { errors });
	EXPECT_EQ(engine.is_printing_error_messages(), errors);

	// Counters and frame state.
	engine.increment_frames_drawn();
	engine.increment_physics_frames();
	engine.increment_physics_frames();
	engine.increment_process_frames();
	engine.set_frames_per_second(59.5);
	engine.set_physics_interpolation_fraction(0.75);
	engine.set_in_physics_frame(true);
	EXPECT_EQ((int64_t)call(e, "get_frames_drawn", {}), (int64_t)engine.get_frames_drawn());
	EXPECT_EQ((int64_t)call(e, "get_physics_frames", {}), (int64_t)engine.get_physics_frames());
	EXPECT_EQ((int64_t)call(e, "get_process_frames", {}), (int64_t)engine.get_process_frames());
	EXPECT_EQ((double)call(e, "get_frames_per_second", {}), 59.5);
	EXPECT_EQ((double)call(e, "get_physics_interpolation_fraction", {}), 0.75);
	EXPECT_TRUE((bool)call(e, "is_in_physics_frame", {}));
	engine.set_in_physics_frame(false);
	EXPECT_FALSE((bool)call(e, "is_in_physics_frame", {}));

	engine.set_embedded_in_editor(true);
	EXPECT_TRUE((bool)call(e, "is_embedded_in_editor", {}));
	engine.set_write_movie_path("/tmp/movie.avi");
	EXPECT_EQ(u8(call(e, "get_write_movie_path", {})), "/tmp/movie.avi");

	// Build information is the engine's.
	EXPECT_EQ(Dictionary(call(e, "get_version_info", {})), engine.get_version_info());
	EXPECT_FALSE(Dictionary(call(e, "get_version_info", {})).is_empty());
	EXPECT_EQ(Dictionary(call(e, "get_author_info", {})), engine.get_author_info());
	EXPECT_EQ(Array(call(e, "get_copyright_info", {})), Array(engine.get_copyright_info()));
	EXPECT_EQ(Dictionary(call(e, "get_donor_info", {})), engine.get_donor_info());
	EXPECT_EQ(Dictionary(call(e, "get_license_info", {})), engine.get_license_info());
	EXPECT_EQ(String(call(e, "get_license_text", {})), engine.get_license_text());
	EXPECT_FALSE(String(call(e, "get_license_text", {})).is_empty());
	EXPECT_EQ(String(call(e, "get_architecture_name", {})), engine.get_architecture_name());

	// Argument names as scripts see them.
	struct Named {
		const char *cls;
		const char *method;
		std::vector<const char *> args;
	} named[] = {
		{ "Engine", "set_physics_ticks_per_second", { "physics_ticks_per_second" } },
		{ "Engine", "set_max_physics_steps_per_frame", { "max_physics_steps" } },
		{ "Engine", "set_physics_jitter_fix", { "physics_jitter_fix" } },
		{ "Engine", "set_max_fps", { "max_fps" } },
		{ "Engine", "set_time_scale", { "time_scale" } },
		{ "Engine", "unregister_singleton", { "name" } },
		{ "Engine", "set_print_to_stdout", { "enabled" } },
		{ "Engine", "set_print_error_messages", { "enabled" } },
		{ "ResourceLoader", "load_threaded_request", { "path", "type_hint", "use_sub_threads", "cache_mode" } },
		{ "ResourceLoader", "load_threaded_get_status", { "path", "progress" } },
		{ "ResourceLoader", "load_threaded_get", { "path" } },
		{ "ResourceLoader", "list_directory", { "directory_path" } },
	};
	for (const Named &n : named) {
		const MethodBind *mb = ClassDB::get_method(n.cls, n.method);
		ASSERT_NE(mb, nullptr) << n.method;
		const Vector<StringName> names = mb->get_argument_names();
		ASSERT_EQ(names.size(), (int)n.args.size()) << n.method;
		for (int i = 0; i < names.size(); i++) {
			EXPECT_EQ(u8(names[i]), n.args[i]) << n.method;
		}
	}
	EXPECT_EQ(ClassDB::get_method("Engine", "get_singleton_list")->get_argument_count(), 0);
	EXPECT_EQ(ClassDB::get_method("Engine", "is_embedded_in_editor")->get_argument_count(), 0);
	EXPECT_EQ(ClassDB::get_property_setter("Engine", "max_fps"), StringName("set_max_fps"));
	EXPECT_EQ(ClassDB::get_property_getter("Engine", "print_error_messages"), StringName("is_printing_error_messages"));
}

TEST(CoreBindEngine, UnregisterSingletonAndList) {
	ASSERT_EQ(::Engine::get_singleton(), nullptr);
	::Engine engine;
	CoreBind::Engine *e = CoreBind::Engine::get_singleton();
	Object engine_obj;
	::Engine::Singleton core("Engine", &engine_obj);
	engine.add_singleton(core);

	Object holder;
	call(e, "register_singleton", { "ScriptThing", &holder });
	EXPECT_TRUE((bool)call(e, "has_singleton", { "ScriptThing" }));
	EXPECT_EQ((Object *)call(e, "get_singleton", { "ScriptThing" }), &holder);
	const PackedStringArray list = call(e, "get_singleton_list", {});
	ASSERT_EQ(list.size(), 2);
	EXPECT_EQ(u8(list[0]), "Engine");
	EXPECT_EQ(u8(list[1]), "ScriptThing");

	List<String> options;
	e->get_argument_options("get_singleton", 0, &options);
	EXPECT_NE(options.find("\"Engine\""), nullptr);
	EXPECT_NE(options.find("\"ScriptThing\""), nullptr);
	List<String> second;
	e->get_argument_options("register_singleton", 0, &second);
	EXPECT_EQ(second.find("\"Engine\""), nullptr);

	ErrorCapture ec;
	call(e, "unregister_singleton", { "Engine" });
	EXPECT_EQ(ec.last().message, "Attempt to remove non-user created singleton: 'Engine'.");
	EXPECT_TRUE(engine.has_singleton("Engine"));

	call(e, "unregister_singleton", { "ScriptThing" });
	EXPECT_FALSE(engine.has_singleton("ScriptThing"));
	EXPECT_EQ(PackedStringArray(call(e, "get_singleton_list", {})).size(), 1);
	call(e, "unregister_singleton", { "ScriptThing" });
	EXPECT_EQ(ec.last().message, "Attempt to remove unregistered singleton: 'ScriptThing'.");
}

TEST(CoreBindResource, ThreadedLoadAndListing) {
	CoreBind::ResourceLoader *loader = CoreBind::ResourceLoader::get_singleton();
	const String dir = ::OS::get_singleton()->get_temp_path().path_join("core_bind_threaded");
	DirAccess::make_dir_recursive_absolute(dir);
	const String file = dir.path_join("small.res");
	{
		Ref<Resource> res;
		res.instantiate();
		res->set_name("small one");
		ASSERT_EQ(ResourceSaver::save(res, file), OK);
	}

	EXPECT_EQ(ClassDB::get_integer_constant("ResourceLoader", "THREAD_LOAD_LOADED"), 3);
	EXPECT_EQ(ClassDB::get_method("ResourceLoader", "load_threaded_request")->get_default_argument_count(), 3);
	EXPECT_EQ(ClassDB::get_method("ResourceLoader", "load_threaded_get_status")->get_default_argument_count(), 1);
	EXPECT_EQ((int)call(loader, "load_threaded_get_status", { file }), (int)CoreBind::ResourceLoader::THREAD_LOAD_INVALID_RESOURCE);

	// Requested twice: the first collection waits, the second request stays.
	EXPECT_EQ((int)call(loader, "load_threaded_request", { file }), (int)OK);
	EXPECT_EQ((int)call(loader, "load_threaded_request", { file }), (int)OK);
	const Ref<Resource> first = call(loader, "load_threaded_get", { file });
	ASSERT_TRUE(first.is_valid());
	EXPECT_EQ(u8(first->get_name()), "small one");

	Array progress;
	EXPECT_EQ((int)call(loader, "load_threaded_get_status", { file, progress }), (int)CoreBind::ResourceLoader::THREAD_LOAD_LOADED);
	ASSERT_EQ(progress.size(), 1);
	EXPECT_EQ(progress[0].get_type(), Variant::FLOAT);
	EXPECT_EQ((double)progress[0], 1.0);
	// Without an array the shared default stays empty.
	EXPECT_EQ((int)call(loader, "load_threaded_get_status", { file }), (int)CoreBind::ResourceLoader::THREAD_LOAD_LOADED);
	EXPECT_TRUE(ClassDB::get_default_array_arg().is_empty());

	const Ref<Resource> second = call(loader, "load_threaded_get", { file });
	EXPECT_EQ(second, first);
	EXPECT_EQ((int)call(loader, "load_threaded_get_status", { file }), (int)CoreBind::ResourceLoader::THREAD_LOAD_INVALID_RESOURCE);

	// Listing: sorted, directories marked, unknown files left out.
	DirAccess::make_dir_recursive_absolute(dir.path_join("sub"));
	{
		Ref<FileAccess> f = FileAccess::open(dir.path_join("notes.unknownext"), FileAccess::WRITE);
		ASSERT_TRUE(f.is_valid());
		// A side file of an asset lists as the asset, once.
		Ref<FileAccess> side = FileAccess::open(file + ".import", FileAccess::WRITE);
		ASSERT_TRUE(side.is_valid());
	}
	const PackedStringArray listed = call(loader, "list_directory", { dir });
	ASSERT_EQ(listed.size(), 2);
	EXPECT_EQ(u8(listed[0]), "small.res");
	EXPECT_EQ(u8(listed[1]), "sub/");
	EXPECT_TRUE(PackedStringArray(call(loader, "list_directory", { dir.path_join("missing") })).is_empty());
}
