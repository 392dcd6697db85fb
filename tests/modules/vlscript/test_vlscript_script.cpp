#include "tests/modules/vlscript/vlscript_runtime_test_utils.h"

#include "modules/vlscript/vlscript_export.h"
#include "modules/vlscript/vlscript_utility_functions.h"
#include "tests/core/error_capture.h"

#include "core/os/os.h"
#include "core/os/thread.h"

using io_test::u8;

namespace {

// The small script project of these tests, copied into the scratch folder so
// that a test may change its files.
class VLScriptProjectTest : public VLRuntimeTest {
protected:
	static String scripts_dir() {
		const String rel = "tests/modules/vlscript/scripts";
		// The test program lives in <tree>/<build>/tests/.
		String from_exe = OS::get_singleton()->get_executable_path().get_base_dir().path_join("../..").simplify_path().path_join(rel);
		if (DirAccess::exists(from_exe)) {
			return from_exe;
		}
		return OS::get_singleton()->get_cwd().path_join(rel);
	}

	void SetUp() override {
		VLRuntimeTest::SetUp();
		Ref<DirAccess> da = DirAccess::open(scripts_dir());
		ASSERT_TRUE(da.is_valid()) << u8(scripts_dir());
		for (const String &file : da->get_files()) {
			ASSERT_EQ(DirAccess::copy_absolute(scripts_dir().path_join(file), dir.path_join(file)), OK);
		}
	}

	Ref<VLScript> load_script(const char *p_name) {
		Ref<VLScript> s = ResourceLoader::load(String("res://") + p_name);
		EXPECT_TRUE(s.is_valid()) << p_name << "\n"
								  << u8(errors_seen);
		return s;
	}

	static Variant call(const Variant &p_object, const char *p_method, const Vector<Variant> &p_args = Vector<Variant>()) {
		Object *obj = p_object;
		Vector<const Variant *> ptrs;
		for (int i = 0; i < p_args.size(); i++) {
			ptrs.push_back(&p_args[i]);
		}
		Callable::CallError ce;
		Variant r = obj->callp(p_method, (const Variant **)ptrs.ptr(), ptrs.size(), ce);
		EXPECT_EQ(ce.error, Callable::CallError::CALL_OK) << p_method;
		return r;
	}
};

} // namespace

TEST_F(VLScriptProjectTest, LoadInstantiateAndCall) {
	Ref<VLScript> s = load_script("counter.vl");
	ASSERT_TRUE(s.is_valid());
	ASSERT_TRUE(s->is_valid()) << u8(errors_seen);
	EXPECT_EQ(s->get_instance_base_type(), StringName("RefCounted"));

	Callable::CallError ce;
	Variant obj = s->_new(nullptr, 0, ce);
	ASSERT_EQ(ce.error, Callable::CallError::CALL_OK);
	ASSERT_EQ(obj.get_type(), Variant::OBJECT);
	Object *o = obj;
	ASSERT_NE(o->get_script_instance(), nullptr);
	EXPECT_TRUE(s->instance_has(o));

	Variant value;
	EXPECT_TRUE(o->get_script_instance()->get("label", value));
	EXPECT_EQ(u8(value), "init");
	EXPECT_EQ(int(call(obj, "add", { 3 })), 7);
	EXPECT_TRUE(o->get_script_instance()->get("count", value));
	EXPECT_EQ(int(value), 7);

	// Constants, statics and static functions through the instance and the script.
	EXPECT_TRUE(o->get_script_instance()->get("STEP", value));
	EXPECT_EQ(int(value), 2);
	EXPECT_EQ(int(s->get("created")), 1);
	EXPECT_EQ(int(call(s, "twice", { 21 })), 42);
	EXPECT_TRUE(s->has_script_signal("changed"));
	EXPECT_TRUE(o->has_signal("changed"));
	EXPECT_TRUE(o->get_script_instance()->get("changed", value));
	ASSERT_EQ(value.get_type(), Variant::SIGNAL);
	EXPECT_EQ(Signal(value).get_object(), o);
	EXPECT_EQ(Signal(value).get_name(), StringName("changed"));

	// A function read as a property is a callable bound to the owner.
	EXPECT_TRUE(o->get_script_instance()->get("add", value));
	ASSERT_EQ(value.get_type(), Variant::CALLABLE);
	EXPECT_EQ(Callable(value).get_object(), o);

	// The same path gives the same script.
	Ref<VLScript> again = ResourceLoader::load("res://counter.vl");
	EXPECT_EQ(again.ptr(), s.ptr());

	obj = Variant();
	EXPECT_FALSE(s->instance_has(o));
}

TEST_F(VLScriptProjectTest, ConstructionOrder) {
	Ref<VLScript> leaf = load_script("chain.vl");
	ASSERT_TRUE(leaf.is_valid() && leaf->is_valid()) << u8(errors_seen);
	Callable::CallError ce;
	Variant obj = leaf->_new(nullptr, 0, ce);
	ASSERT_EQ(ce.error, Callable::CallError::CALL_OK);
	Variant order;
	Object *o = obj;
	ASSERT_TRUE(o->get_script_instance()->get("order", order));
	EXPECT_EQ(u8(order), "[\"root\", \"mid\", \"leaf\", \"leaf _init\"]");

	// Inherited functions: the most derived wins; the base's are reachable.
	EXPECT_EQ(u8(call(obj, "who")), "leaf");
	EXPECT_EQ(u8(call(obj, "mid_only")), "mid");
	EXPECT_FALSE(leaf->has_method("mid_only"));
	List<MethodInfo> methods;
	leaf->get_script_method_list(&methods);
	bool found = false;
	for (const MethodInfo &m : methods) {
		found = found || m.name == "mid_only";
	}
	EXPECT_TRUE(found);

	// A negative count builds the instance without running _init.
	Variant bare = leaf->_new(nullptr, -1, ce);
	ASSERT_EQ(ce.error, Callable::CallError::CALL_OK);
	Object *b = bare;
	ASSERT_TRUE(b->get_script_instance()->get("order", order));
	EXPECT_EQ(u8(order), "[\"root\", \"mid\", \"leaf\"]");
}

TEST_F(VLScriptProjectTest, InnerClasses) {
	Ref<VLScript> s = load_script("inner.vl");
	ASSERT_TRUE(s.is_valid() && s->is_valid()) << u8(errors_seen);
	VLScript *deep = s->find_class("res://inner.vl::Outer::Deep");
	ASSERT_NE(deep, nullptr);
	EXPECT_EQ(u8(deep->get_fully_qualified_name()), "res://inner.vl::Outer::Deep");
	EXPECT_EQ(deep->get_local_name(), StringName("Deep"));
	EXPECT_EQ(s->find_class(""), s.ptr());
	EXPECT_EQ(s->find_class("Outer::Nope"), nullptr);
	// From the inner class, a name of the enclosing scope is found through it.
	VLScript *outer = s->find_class("Outer");
	ASSERT_NE(outer, nullptr);
	EXPECT_EQ(deep->find_class("Outer"), outer);
	EXPECT_TRUE(s->has_class(deep));
	EXPECT_EQ(deep->get_root_script(), s.ptr());

	Callable::CallError ce;
	Variant obj = s->_new(nullptr, 0, ce);
	Variant d = call(obj, "make_deep");
	EXPECT_EQ(int(call(d, "get_b")), 2);
}

TEST_F(VLScriptProjectTest, TypedMembersAndSetters) {
	Ref<VLScript> s = load_script("typed.vl");
	ASSERT_TRUE(s.is_valid() && s->is_valid()) << u8(errors_seen);
	Callable::CallError ce;
	Variant obj = s->_new(nullptr, 0, ce);
	ScriptInstance *si = Object::cast_to<Object>(obj)->get_script_instance();
	ASSERT_NE(si, nullptr);

	Variant v;
	// An int into a float member is converted; an object is refused.
	EXPECT_TRUE(si->set("number", 3));
	ASSERT_TRUE(si->get("number", v));
	EXPECT_EQ(v.get_type(), Variant::FLOAT);
	EXPECT_DOUBLE_EQ(double(v), 3.0);
	EXPECT_FALSE(si->set("number", obj));
	ASSERT_TRUE(si->get("number", v));
	EXPECT_DOUBLE_EQ(double(v), 3.0);
	// The setter runs for writes from outside.
	EXPECT_TRUE(si->set("with_setter", 4));
	ASSERT_TRUE(si->get("with_setter", v));
	EXPECT_EQ(int(v), 40);
	EXPECT_TRUE(si->set("any_value", "anything"));
	EXPECT_FALSE(si->set("no_such_member", 1));

	// Static variable through the script object.
	bool valid = false;
	s->set("total", 3, &valid);
	EXPECT_TRUE(valid);
	EXPECT_EQ(s->get("total").get_type(), Variant::FLOAT);
	s->set("total", obj, &valid);
	EXPECT_FALSE(valid);
	EXPECT_DOUBLE_EQ(double(s->get("total")), 3.0);

	// Property list: category, then own members in declaration order.
	List<PropertyInfo> props;
	si->get_property_list(&props);
	String names;
	for (const PropertyInfo &p : props) {
		names += p.name + ",";
	}
	EXPECT_TRUE(names.begins_with("typed.vl,number,text,with_setter,any_value,")) << u8(names);
}

TEST_F(VLScriptProjectTest, NotificationsReachEveryLevel) {
	Ref<VLScript> s = load_script("node_script.vl");
	ASSERT_TRUE(s.is_valid() && s->is_valid()) << u8(errors_seen);
	Object *o = memnew(Object);
	o->set_script(s);
	ASSERT_NE(o->get_script_instance(), nullptr);
	o->get_script_instance()->notification(1234);
	Variant notes;
	ASSERT_TRUE(o->get_script_instance()->get("notes", notes));
	EXPECT_TRUE(Array(notes).has(1234));
	memdelete(o);
	EXPECT_FALSE(s->instance_has(o));
}

TEST_F(VLScriptProjectTest, AttachFailures) {
	Ref<VLScript> needs = load_script("needs_args.vl");
	ASSERT_TRUE(needs.is_valid() && needs->is_valid()) << u8(errors_seen);
	Ref<RefCounted> plain;
	plain.instantiate();
	plain->set_script(needs);
	EXPECT_EQ(plain->get_script_instance(), nullptr);
	EXPECT_TRUE(saw_error("Error constructing a VLScriptInstance: ")) << u8(errors_seen);
	EXPECT_FALSE(needs->instance_has(plain.ptr()));

	Ref<VLScript> res = load_script("resource_script.vl");
	ASSERT_TRUE(res.is_valid() && res->is_valid()) << u8(errors_seen);
	Object *o = memnew(Object);
	EXPECT_EQ(res->instance_create(o), nullptr);
	EXPECT_TRUE(saw_error("Script inherits from native type 'Resource', so it can't be assigned to an object of type 'Object'.")) << u8(errors_seen);
	EXPECT_EQ(o->get_script_instance(), nullptr);
	memdelete(o);
}

TEST_F(VLScriptProjectTest, ParseErrorStillLoads) {
	Ref<VLScript> s = ResourceLoader::load("res://syntax_error.vl");
	ASSERT_TRUE(s.is_valid());
	EXPECT_FALSE(s->is_valid());
	EXPECT_TRUE(saw_error("Parse Error: ")) << u8(errors_seen);
	EXPECT_TRUE(saw_error("Failed to load script \"res://syntax_error.vl\" with error \"Parse error\".")) << u8(errors_seen);
}

TEST_F(VLScriptProjectTest, ReloadKeepsValuesByName) {
	Ref<VLScript> s = load_script("counter.vl");
	ASSERT_TRUE(s.is_valid() && s->is_valid()) << u8(errors_seen);
	Callable::CallError ce;
	Variant obj = s->_new(nullptr, 0, ce);
	ScriptInstance *si = Object::cast_to<Object>(obj)->get_script_instance();
	si->set("count", 41);
	EXPECT_EQ(int(s->get("created")), 1);

	// Without keeping state a script in use cannot reload.
	EXPECT_EQ(s->reload(false), ERR_ALREADY_IN_USE);
	EXPECT_TRUE(saw_error("Cannot reload script while instances exist."));
	EXPECT_TRUE(s->is_valid());

	// A new member before the old ones: values follow their names.
	String src = s->get_source_code();
	s->set_source_code(src.replace("var count := 1", "var added = \"new\"\nvar count := 1"));
	EXPECT_EQ(s->reload(true), OK) << u8(errors_seen);
	ASSERT_TRUE(s->is_valid());
	si = Object::cast_to<Object>(obj)->get_script_instance();
	Variant v;
	ASSERT_TRUE(si->get("count", v));
	EXPECT_EQ(int(v), 41);
	ASSERT_TRUE(si->get("added", v));
	// The static value survives a state-keeping reload.
	EXPECT_EQ(int(s->get("created")), 1);
	EXPECT_EQ(int(call(obj, "add", { 1 })), 43);
}


TEST_F(VLScriptProjectTest, InstanceDictionaries) {
	Ref<VLScript> s = load_script("inner_dict.vl");
	ASSERT_TRUE(s.is_valid() && s->is_valid()) << u8(errors_seen);
	VLScript *b = s->find_class("A::B");
	ASSERT_NE(b, nullptr);
	Callable::CallError ce;
	Variant obj = b->_new(nullptr, 0, ce);
	ASSERT_EQ(ce.error, Callable::CallError::CALL_OK);
	Object::cast_to<Object>(obj)->get_script_instance()->set("value", 7);

	const Variant *args[1] = { &obj };
	Variant dict;
	VLScriptUtilityFunctions::get_function("inst_to_dict")(&dict, args, 1, ce);
	ASSERT_EQ(ce.error, Callable::CallError::CALL_OK) << u8(dict);
	Dictionary d = dict;
	EXPECT_EQ(u8(d["@path"]), "res://inner_dict.vl");
	EXPECT_EQ(u8(d["@subpath"]), "A/B");
	EXPECT_EQ(int(d["value"]), 7);

	// Rebuilt without running _init: the values come from the dictionary.
	Variant back;
	const Variant *dargs[1] = { &dict };
	VLScriptUtilityFunctions::get_function("dict_to_inst")(&back, dargs, 1, ce);
	ASSERT_EQ(ce.error, Callable::CallError::CALL_OK) << u8(back);
	Variant v;
	ASSERT_TRUE(Object::cast_to<Object>(back)->get_script_instance()->get("value", v));
	EXPECT_EQ(int(v), 7);
	EXPECT_EQ(Object::cast_to<Object>(back)->get_script_instance()->get_script().ptr(), b);

	// A value that does not fit a typed member is not stored unconverted.
	d["typed"] = Array();
	Variant typed_back;
	VLScriptUtilityFunctions::get_function("dict_to_inst")(&typed_back, dargs, 1, ce);
	ASSERT_EQ(ce.error, Callable::CallError::CALL_OK);
	ASSERT_TRUE(Object::cast_to<Object>(typed_back)->get_script_instance()->get("typed", v));
	EXPECT_EQ(v.get_type(), Variant::INT);
	EXPECT_EQ(int(v), 4);

	// A missing inner class, and paths that are not script files of this language, are refused.
	write_file("data.txt", "not a script");
	struct Bad {
		const char *path;
		const char *subpath;
		const char *text;
	};
	const Bad bad[] = {
		{ "res://inner_dict.vl", "A/Nope", "Invalid instance dictionary (invalid subclasses)." },
		{ "res://data.txt", "", "Invalid instance dictionary format (can't load script at @path)." },
		{ "user://inner_dict.vl", "", "Invalid instance dictionary format (can't load script at @path)." },
		{ "res://inner_dict.vl::1", "", "Invalid instance dictionary format (can't load script at @path)." },
	};
	for (const Bad &c : bad) {
		Dictionary bd;
		bd["@path"] = c.path;
		bd["@subpath"] = NodePath(c.subpath);
		Variant bdv = bd;
		const Variant *bargs[1] = { &bdv };
		Variant r;
		ce = Callable::CallError();
		VLScriptUtilityFunctions::get_function("dict_to_inst")(&r, bargs, 1, ce);
		EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT) << c.path;
		EXPECT_EQ(u8(r), c.text) << c.path;
	}
	EXPECT_EQ(s->find_class("A")->get_subclasses().size(), 1);
}

TEST_F(VLScriptProjectTest, ReloadChecksTypesOfKeptValues) {
	String path = write_file("retyped.vl", "extends RefCounted\nstatic var s: int = 5\nstatic var kept: int = 1\nvar m: int = 2\n");
	Ref<VLScript> s = load_script("retyped.vl");
	ASSERT_TRUE(s.is_valid() && s->is_valid()) << u8(errors_seen);
	Callable::CallError ce;
	Variant obj = s->_new(nullptr, 0, ce);
	ScriptInstance *si = Object::cast_to<Object>(obj)->get_script_instance();
	s->set("s", 7);
	s->set("kept", 8);
	si->set("m", 9);

	s->set_source_code("extends RefCounted\nstatic var s: Array = [1]\nstatic var kept: float = 0.0\nvar m: Array = []\n");
	ASSERT_EQ(s->reload(true), OK) << u8(errors_seen);
	// 7 does not fit an Array: the new initial value stays; 8 converts to a float.
	Variant sv = s->get("s");
	EXPECT_EQ(sv.get_type(), Variant::ARRAY);
	Variant kept = s->get("kept");
	EXPECT_EQ(kept.get_type(), Variant::FLOAT);
	EXPECT_DOUBLE_EQ(double(kept), 8.0);
	Variant mv;
	ASSERT_TRUE(Object::cast_to<Object>(obj)->get_script_instance()->get("m", mv));
	EXPECT_EQ(mv.get_type(), Variant::ARRAY);
}

TEST_F(VLScriptProjectTest, RecursionStopsAtTheSharedLimit) {
	Ref<VLScript> s = load_script("recursion.vl");
	ASSERT_TRUE(s.is_valid() && s->is_valid()) << u8(errors_seen);
	Callable::CallError ce;
	Variant obj = s->_new(nullptr, 0, ce);
	ASSERT_EQ(ce.error, Callable::CallError::CALL_OK);

	// Within the limit recursion works.
	EXPECT_EQ(int(call(obj, "depth_ok", { 500 })), 500);

	Object *o = obj;
	Variant arg = 0;
	const Variant *args[1] = { &arg };
	o->callp("rec", args, 1, ce);
	EXPECT_EQ(VLScriptLanguage::get_call_stack_size(), 0u);
	EXPECT_FALSE(saw_error("Stack underflow")) << u8(errors_seen);
	EXPECT_TRUE(saw_error("Stack overflow") || saw_error("stack overflow")) << u8(errors_seen);

	// The thread can run scripts normally afterwards.
	EXPECT_EQ(int(call(obj, "depth_ok", { 3 })), 3);
}

namespace {
struct ConcurrentLoad {
	Ref<VLScript> result;
};

void _load_on_thread(void *p_userdata) {
	ConcurrentLoad *load = static_cast<ConcurrentLoad *>(p_userdata);
	load->result = ResourceLoader::load("res://chain.vl");
}
} // namespace

TEST_F(VLScriptProjectTest, ConcurrentLoadsGiveOneReadyScript) {
	ConcurrentLoad loads[4];
	Thread threads[4];
	for (int i = 0; i < 4; i++) {
		threads[i].start(_load_on_thread, &loads[i]);
	}
	for (int i = 0; i < 4; i++) {
		threads[i].wait_to_finish();
	}
	for (int i = 0; i < 4; i++) {
		ASSERT_TRUE(loads[i].result.is_valid()) << i;
		EXPECT_TRUE(loads[i].result->is_valid()) << i;
		EXPECT_EQ(loads[i].result.ptr(), loads[0].result.ptr());
	}
	Callable::CallError ce;
	Variant obj = loads[0].result->_new(nullptr, 0, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_OK);
}

TEST_F(VLScriptProjectTest, ExportsAndPlaceholders) {
	Ref<VLScript> derived = load_script("derived_export.vl");
	ASSERT_TRUE(derived.is_valid() && derived->is_valid()) << u8(errors_seen);
	Ref<RefCounted> owner;
	owner.instantiate();
	PlaceHolderScriptInstance *placeholder = derived->placeholder_instance_create(owner.ptr());
	ASSERT_NE(placeholder, nullptr);

	// Defaults of this class and of its base, found through the scan.
	Variant v;
	EXPECT_TRUE(derived->get_property_default_value("title", v));
	EXPECT_EQ(u8(v), "a");
	EXPECT_TRUE(derived->get_property_default_value("speed", v));
	EXPECT_EQ(int(v), 5);
	EXPECT_FALSE(derived->get_property_default_value("hidden", v));
	EXPECT_TRUE(derived->has_script_signal("hit"));

	List<PropertyInfo> props;
	placeholder->get_property_list(&props);
	String names;
	for (const PropertyInfo &p : props) {
		names += p.name + ",";
	}
	EXPECT_TRUE(names.contains("title,")) << u8(names);
	EXPECT_TRUE(names.contains("speed,")) << u8(names);
	EXPECT_FALSE(derived->is_placeholder_fallback_enabled());
	memdelete(placeholder);

	// A source that does not parse switches to fallback mode and keeps the caches.
	derived->set_source_code("extends \"res://base_export.vl\"\nfunc broken(:\n");
	derived->update_exports();
	EXPECT_TRUE(derived->is_placeholder_fallback_enabled());
	EXPECT_TRUE(derived->get_property_default_value("title", v));
}

TEST_F(VLScriptProjectTest, FullHotReloadRestoresValues) {
	Ref<VLScript> s = load_script("base_export.vl");
	ASSERT_TRUE(s.is_valid() && s->is_valid()) << u8(errors_seen);
	Ref<RefCounted> a;
	a.instantiate();
	Ref<RefCounted> b;
	b.instantiate();
	a->set_script(s);
	b->set_script(s);
	ASSERT_NE(a->get_script_instance(), nullptr);
	a->get_script_instance()->set("speed", 11);
	b->get_script_instance()->set("speed", 22);

	write_file("base_export.vl", "extends RefCounted\n\nvar extra = 3\n@export var speed := 5\n");
	Array scripts;
	scripts.push_back(s);
	VLScriptLanguage::get_singleton()->reload_scripts(scripts, false);

	// The objects were detached, the script recompiled and the exported values put back.
	ASSERT_TRUE(s->is_valid()) << u8(errors_seen);
	Variant v;
	ASSERT_NE(a->get_script_instance(), nullptr);
	ASSERT_TRUE(a->get_script_instance()->get("speed", v));
	EXPECT_EQ(int(v), 11);
	ASSERT_TRUE(b->get_script_instance()->get("speed", v));
	EXPECT_EQ(int(v), 22);
	ASSERT_TRUE(a->get_script_instance()->get("extra", v));
	EXPECT_EQ(int(v), 3);
	EXPECT_TRUE(s->instance_has(a.ptr()));
	EXPECT_FALSE(s->has_script_signal("hit"));
}

TEST_F(VLScriptProjectTest, StaticMembersOfTheScriptObject) {
	Ref<VLScript> s = load_script("statics.vl");
	ASSERT_TRUE(s.is_valid() && s->is_valid()) << u8(errors_seen);
	Ref<VLScript> base = s->get_base();
	ASSERT_TRUE(base.is_valid());

	// Constants of the class and of its base.
	EXPECT_EQ(u8(s->get("OWN")), "derived");
	EXPECT_EQ(u8(s->get("SHARED")), "base");
	EXPECT_EQ(int(s->get("ONLY_BASE")), 1);

	// A static function read on the derived script is bound to the declaring class.
	Variant f = s->get("base_static");
	ASSERT_EQ(f.get_type(), Variant::CALLABLE);
	EXPECT_EQ(Callable(f).get_object(), base.ptr());
	EXPECT_EQ(u8(Callable(f).call()), "from base");

	bool valid = false;
	s->set("ratio", 3, &valid);
	EXPECT_TRUE(valid);
	EXPECT_EQ(s->get("ratio").get_type(), Variant::FLOAT);
	s->set("with_setter", 1, &valid);
	EXPECT_TRUE(valid);
	EXPECT_EQ(int(s->get("with_setter")), 101);
	s->set("base_count", 4, &valid);
	EXPECT_TRUE(valid);
	EXPECT_EQ(int(base->get("base_count")), 4);
	s->set("SHARED", "x", &valid);
	EXPECT_FALSE(valid);

	Callable::CallError ce;
	Variant r = s->callp("not_static", nullptr, 0, ce);
	EXPECT_EQ(r.get_type(), Variant::NIL);
	EXPECT_TRUE(saw_error("Can't call non-static function 'not_static' in script."));

	// The base's static variables come first.
	List<PropertyInfo> props;
	s->get_property_list(&props);
	String names;
	for (const PropertyInfo &p : props) {
		if (p.name == "script/source" || p.name == "base_count" || p.name == "ratio" || p.name == "with_setter") {
			names += p.name + ",";
		}
	}
	EXPECT_EQ(u8(names), "script/source,base_count,ratio,with_setter,");

	// Writing the source reloads, and reports success even when it does not compile.
	s->set("script/source", "extends RefCounted\nfunc broken(:\n", &valid);
	EXPECT_TRUE(valid);
	EXPECT_FALSE(s->is_valid());
	EXPECT_TRUE(saw_error("Parse Error: "));
}

TEST_F(VLScriptProjectTest, ReloadCancelsSuspendedCalls) {
	Ref<VLScript> s = load_script("awaiter.vl");
	ASSERT_TRUE(s.is_valid() && s->is_valid()) << u8(errors_seen);
	Callable::CallError ce;
	Variant obj = s->_new(nullptr, 0, ce);
	Variant state = call(obj, "waiter");
	ASSERT_EQ(state.get_type(), Variant::OBJECT) << u8(state);

	ASSERT_EQ(s->reload(true), OK) << u8(errors_seen);
	EXPECT_TRUE(saw_error("Canceling suspended execution of \"")) << u8(errors_seen);
	EXPECT_TRUE(saw_error("\" due to a script reload.")) << u8(errors_seen);
	// The signal no longer resumes anything.
	Object::cast_to<Object>(obj)->emit_signal("go");
}

TEST_F(VLScriptProjectTest, InnerClassOutlivesItsOuterClass) {
	Ref<VLScript> s = load_script("inner.vl");
	ASSERT_TRUE(s.is_valid() && s->is_valid()) << u8(errors_seen);
	Ref<VLScript> outer = Ref<VLScript>(s->find_class("Outer"));
	ASSERT_TRUE(outer.is_valid());
	s->clear();
	s->clear();
	EXPECT_EQ(outer->get_outer_script(), nullptr);
	VLScriptLanguage *lang = VLScriptLanguage::get_singleton();
	Ref<VLScript> orphan = lang->get_orphan_subclass("res://inner.vl::Outer");
	EXPECT_EQ(orphan.ptr(), outer.ptr());
	// Taken out of the table once found.
	EXPECT_TRUE(lang->get_orphan_subclass("res://inner.vl::Outer").is_null());
	// Deep was referenced by nothing but Outer, which still holds it.
	EXPECT_TRUE(lang->get_orphan_subclass("res://inner.vl::Outer::Deep").is_null());
}

TEST_F(VLScriptProjectTest, ProfilingData) {
	Ref<VLScript> s = load_script("awaiter.vl");
	ASSERT_TRUE(s.is_valid() && s->is_valid()) << u8(errors_seen);
	Callable::CallError ce;
	Variant obj = s->_new(nullptr, 0, ce);
	VLScriptLanguage *lang = VLScriptLanguage::get_singleton();

	// Not profiling: frame() changes nothing and no frame data is listed.
	call(obj, "work", { 1 });
	lang->frame();
	ScriptLanguage::ProfilingInfo info[64];
	EXPECT_EQ(lang->profiling_get_frame_data(info, 64), 0);

	lang->profiling_start();
	call(obj, "work", { 1 });
	call(obj, "work", { 2 });
	lang->frame();
	int n = lang->profiling_get_frame_data(info, 64);
	ASSERT_GE(n, 1);
	// Signatures are made only with a debugger attached: the one function called is listed.
	bool found = false;
	for (int i = 0; i < n; i++) {
		found = found || info[i].call_count == 2u;
	}
	EXPECT_TRUE(found);
	EXPECT_EQ(lang->profiling_get_accumulated_data(info, 1), 1);

	// A function not called in the last frame is not listed.
	lang->frame();
	EXPECT_EQ(lang->profiling_get_frame_data(info, 64), 0);
	lang->profiling_stop();
}

TEST_F(VLScriptProjectTest, ExportedBinaryTokensLoadLikeTheSource) {
	String new_path;
	Vector<uint8_t> bytes;
	EXPECT_FALSE(VLScriptExport::convert_file(dir.path_join("counter.vl"), VLScriptExport::MODE_SCRIPT_TEXT, new_path, bytes));
	write_file("notes.txt", "text");
	EXPECT_FALSE(VLScriptExport::convert_file(dir.path_join("notes.txt"), VLScriptExport::MODE_SCRIPT_BINARY_TOKENS, new_path, bytes));
	write_file("empty.vl", "");
	EXPECT_FALSE(VLScriptExport::convert_file(dir.path_join("empty.vl"), VLScriptExport::MODE_SCRIPT_BINARY_TOKENS, new_path, bytes));

	for (int mode : { int(VLScriptExport::MODE_SCRIPT_BINARY_TOKENS), int(VLScriptExport::MODE_SCRIPT_BINARY_TOKENS_COMPRESSED) }) {
		ASSERT_TRUE(VLScriptExport::convert_file(dir.path_join("counter.vl"), mode, new_path, bytes));
		EXPECT_EQ(u8(new_path), u8(dir.path_join("counter.vlc")));
		ASSERT_GE(bytes.size(), 4);
		EXPECT_EQ(memcmp(bytes.ptr(), "VLSC", 4), 0);
	}

	// The token file loads, compiles and runs like its source.
	write_bytes("tokens.vlc", bytes);
	Ref<VLScript> s = ResourceLoader::load("res://tokens.vlc");
	ASSERT_TRUE(s.is_valid()) << u8(errors_seen);
	ASSERT_TRUE(s->is_valid()) << u8(errors_seen);
	Callable::CallError ce;
	Variant obj = s->_new(nullptr, 0, ce);
	EXPECT_EQ(int(call(obj, "add", { 1 })), 3);
}

TEST_F(VLScriptProjectTest, ScriptExtendingMainLoop) {
	Ref<VLScript> s = load_script("main_loop.vl");
	ASSERT_TRUE(s.is_valid() && s->is_valid()) << u8(errors_seen);
	EXPECT_EQ(s->get_instance_base_type(), StringName("MainLoop"));
	Callable::CallError ce;
	Variant obj = s->_new(nullptr, 0, ce);
	ASSERT_EQ(ce.error, Callable::CallError::CALL_OK);
	Object *o = obj;
	ASSERT_NE(o, nullptr);
	EXPECT_TRUE(o->is_class("MainLoop"));
	EXPECT_FALSE(bool(call(obj, "_process", { 0.1 })));
	EXPECT_TRUE(bool(call(obj, "_process", { 0.1 })));
	memdelete(o);
}

TEST_F(VLScriptProjectTest, LoadIgnoringTheCacheRereadsTheFile) {
	Ref<VLScript> s = load_script("counter.vl");
	ASSERT_TRUE(s.is_valid() && s->is_valid());
	EXPECT_FALSE(s->has_method("later"));
	write_file("counter.vl", String(FileAccess::get_file_as_string(dir.path_join("counter.vl"))) + "\nfunc later():\n\treturn 5\n");
	Ref<VLScript> cached = ResourceLoader::load("res://counter.vl");
	EXPECT_FALSE(cached->has_method("later"));
	Ref<VLScript> fresh = ResourceLoader::load("res://counter.vl", "", ResourceFormatLoader::CACHE_MODE_IGNORE);
	ASSERT_TRUE(fresh.is_valid());
	EXPECT_TRUE(fresh->has_method("later")) << u8(errors_seen);
}

TEST_F(VLScriptProjectTest, ReloadingABaseReloadsWhatExtendsIt) {
	Ref<VLScript> leaf = load_script("chain.vl");
	ASSERT_TRUE(leaf.is_valid() && leaf->is_valid()) << u8(errors_seen);
	Ref<VLScript> root = ResourceLoader::load("res://chain_root.vl");
	ASSERT_TRUE(root.is_valid());
	Ref<VLScript> unrelated = load_script("counter.vl");

	write_file("chain.vl", String(FileAccess::get_file_as_string(dir.path_join("chain.vl"))) + "\nfunc leaf_new():\n\treturn 1\n");
	write_file("counter.vl", String(FileAccess::get_file_as_string(dir.path_join("counter.vl"))) + "\nfunc counter_new():\n\treturn 1\n");
	Array scripts;
	scripts.push_back(root);
	VLScriptLanguage::get_singleton()->reload_scripts(scripts, true);

	EXPECT_TRUE(leaf->has_method("leaf_new")) << u8(errors_seen);
	EXPECT_FALSE(unrelated->has_method("counter_new"));
	EXPECT_TRUE(leaf->is_valid());
}

TEST_F(VLScriptProjectTest, NewOnAnAbstractNativeBase) {
	write_file("abstract_base.vl", "extends Script\n");
	Ref<VLScript> s = load_script("abstract_base.vl");
	ASSERT_TRUE(s.is_valid() && s->is_valid()) << u8(errors_seen);
	Callable::CallError ce;
	Variant r = s->_new(nullptr, 0, ce);
	EXPECT_EQ(r.get_type(), Variant::NIL);
	EXPECT_TRUE(saw_error("Can't inherit from a virtual class.")) << u8(errors_seen);
}

TEST_F(VLScriptProjectTest, ChangedSourceDropsTheCachedParse) {
	Ref<VLScript> s = load_script("counter.vl");
	ASSERT_TRUE(s.is_valid() && s->is_valid());
	Error err;
	Ref<VLScriptParserRef> parse = VLScriptCache::get_parser("res://counter.vl", VLScriptParserRef::PARSED, err);
	ASSERT_TRUE(parse.is_valid());
	ASSERT_TRUE(VLScriptCache::has_parser("res://counter.vl"));
	// The same text keeps it; another text drops it.
	s->reload(true);
	EXPECT_TRUE(VLScriptCache::has_parser("res://counter.vl"));
	s->set_source_code(s->get_source_code() + "\n# changed\n");
	s->reload(true);
	EXPECT_FALSE(VLScriptCache::has_parser("res://counter.vl"));
}

TEST_F(VLScriptProjectTest, RemoteCallableFunctions) {
	Ref<VLScript> s = load_script("remote.vl");
	ASSERT_TRUE(s.is_valid() && s->is_valid()) << u8(errors_seen);
	Callable::CallError ce;
	Variant obj = s->_new(nullptr, 0, ce);
	ScriptInstance *si = Object::cast_to<Object>(obj)->get_script_instance();
	Variant ping;
	ASSERT_TRUE(si->get("ping", ping));
	ASSERT_EQ(ping.get_type(), Variant::CALLABLE);
	EXPECT_TRUE(Callable(ping).is_custom());
	EXPECT_EQ(Callable(ping).get_object(), Object::cast_to<Object>(obj));
	EXPECT_EQ(u8(Callable(ping).call()), "pong");
	Variant local;
	ASSERT_TRUE(si->get("local_only", local));
	EXPECT_FALSE(Callable(local).is_custom());
}

// Lambdas outlive their script, the object they were made on and the end of
// the language: calling them then fails cleanly, and freeing them touches
// nothing of the script.
TEST_F(VLScriptProjectTest, LambdasOutliveTheirScriptAndTheLanguage) {
	Callable plain;
	Callable bound;
	{
		Ref<VLScript> s;
		s.instantiate();
		s->set_source_code("extends Object\nvar v := 5\nfunc plain():\n\treturn func(): return 7\nfunc bound():\n\treturn func(): return v\n");
		ASSERT_EQ(s->reload(), OK) << u8(errors_seen);
		Callable::CallError ce;
		Variant obj = s->_new(nullptr, 0, ce);
		ASSERT_EQ(ce.error, Callable::CallError::CALL_OK);
		plain = call(obj, "plain");
		bound = call(obj, "bound");
		EXPECT_EQ(int(plain.call()), 7);
		EXPECT_EQ(int(bound.call()), 5);
		memdelete(Object::cast_to<Object>(obj));
	}
	// As at exit: the language finishes while the lambdas are still held.
	VLScriptLanguage::get_singleton()->finish();
	{
		QuietErrors quiet;
		for (const Callable &lambda : { plain, bound }) {
			Variant ret;
			Callable::CallError ce;
			lambda.callp(nullptr, 0, ret, ce);
			EXPECT_NE(ce.error, Callable::CallError::CALL_OK);
		}
	}
	// The bound lambda held neither its object nor its script; the plain one
	// holds the last reference to its script.
	bound = Callable();
	plain = Callable();
}
