#include "core/object/object.h"

#include "core/config/engine.h"
#include "core/object/callable_method_pointer.h"
#include "core/object/class_db.h"
#include "core/object/message_queue.h"
#include "core/object/ref_counted.h"
#include "tests/core/error_capture.h"
#include "tests/core/object/object_test_common.h"

#include <gtest/gtest.h>

namespace {

class SigTSource : public Object {
	GDCLASS(SigTSource, Object);

protected:
	static void _bind_methods() {
		ADD_SIGNAL(MethodInfo("fired"));
		ADD_SIGNAL(MethodInfo("pair", PropertyInfo(Variant::INT, "a"), PropertyInfo(Variant::INT, "b")));
	}
};

class SigTCounted : public RefCounted {
	GDCLASS(SigTCounted, RefCounted);

protected:
	static void _bind_methods() {
		ADD_SIGNAL(MethodInfo("fired"));
	}

public:
	int *deleted = nullptr;
	~SigTCounted() override {
		if (deleted) {
			(*deleted)++;
		}
	}
};

class SigTTarget : public Object {
	GDCLASS(SigTTarget, Object);

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("on_fired"), &SigTTarget::on_fired);
		ClassDB::bind_method(D_METHOD("on_args", "a", "b", "c"), &SigTTarget::on_args);
		ClassDB::bind_method(D_METHOD("on_one", "a"), &SigTTarget::on_one);
	}

public:
	std::string tag;
	int hits = 0;
	std::vector<std::string> received;
	Object *emit_again_from = nullptr;
	Object *free_on_fire = nullptr;
	Ref<SigTCounted> *drop_on_fire = nullptr;

	void on_fired() {
		hits++;
		object_test_log().push_back(tag);
		if (emit_again_from) {
			Object *src = emit_again_from;
			emit_again_from = nullptr;
			src->emit_signal("fired");
		}
		if (free_on_fire) {
			Object *victim = free_on_fire;
			free_on_fire = nullptr;
			memdelete(victim);
		}
		if (drop_on_fire) {
			drop_on_fire->unref();
			drop_on_fire = nullptr;
		}
	}

	void on_args(const Variant &p_a, const Variant &p_b, const Variant &p_c) {
		received = { str(p_a), str(p_b), str(p_c) };
	}

	void on_one(int p_a) { hits += p_a; }
};

class SignalTest : public testing::Test {
protected:
	SigTSource *source = nullptr;
	SigTTarget *a = nullptr;
	SigTTarget *b = nullptr;
	SigTTarget *c = nullptr;

	void SetUp() override {
		ensure_object_test_env();
		object_test_log().clear();
		source = memnew(SigTSource);
		a = memnew(SigTTarget);
		b = memnew(SigTTarget);
		c = memnew(SigTTarget);
		a->tag = "A";
		b->tag = "B";
		c->tag = "C";
	}

	void TearDown() override {
		if (source) {
			memdelete(source);
		}
		for (SigTTarget *t : { a, b, c }) {
			if (t) {
				memdelete(t);
			}
		}
	}
};

} // namespace

TEST_F(SignalTest, ConnectionsRunInConnectionOrder) {
	source->connect("fired", Callable(a, "on_fired"));
	source->connect("fired", Callable(b, "on_fired"));
	source->connect("fired", Callable(c, "on_fired"));
	EXPECT_EQ(source->emit_signal("fired"), OK);
	EXPECT_EQ(object_test_log(), (std::vector<std::string>{ "A", "B", "C" }));

	source->disconnect("fired", Callable(a, "on_fired"));
	source->connect("fired", Callable(a, "on_fired"));
	object_test_log().clear();
	source->emit_signal("fired");
	EXPECT_EQ(object_test_log(), (std::vector<std::string>{ "B", "C", "A" }));
}

TEST_F(SignalTest, SecondConnectOfSameMethodFailsEvenWithOtherBinds) {
	EXPECT_EQ(source->connect("fired", Callable(a, "on_fired")), OK);
	ErrorCapture errors;
	EXPECT_EQ(source->connect("fired", Callable(a, "on_fired").bind(1)), ERR_INVALID_PARAMETER);
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().message.rfind("Signal 'fired' is already connected to given callable '", 0), 0u);
	const std::string tail = "' in that object.";
	const std::string &msg = errors.last().message;
	EXPECT_EQ(msg.substr(msg.size() - tail.size()), tail);
}

TEST_F(SignalTest, ReferenceCountedConnectionsNeedOneDisconnectPerConnect) {
	Callable cb(a, "on_fired");
	EXPECT_EQ(source->connect("fired", cb, Object::CONNECT_REFERENCE_COUNTED), OK);
	EXPECT_EQ(source->connect("fired", cb, Object::CONNECT_REFERENCE_COUNTED), OK);
	source->disconnect("fired", cb);
	EXPECT_TRUE(source->is_connected("fired", cb));
	source->disconnect("fired", cb);
	EXPECT_FALSE(source->is_connected("fired", cb));
	// An ordinary connection goes at once.
	source->connect("fired", cb);
	source->disconnect("fired", cb);
	EXPECT_FALSE(source->is_connected("fired", cb));
}

TEST_F(SignalTest, OneShotRunsOnceEvenWhenReemittedFromHandler) {
	a->emit_again_from = source;
	source->connect("fired", Callable(a, "on_fired"), Object::CONNECT_ONE_SHOT);
	source->emit_signal("fired");
	EXPECT_EQ(a->hits, 1);
	source->emit_signal("fired");
	EXPECT_EQ(a->hits, 1);
	EXPECT_FALSE(source->is_connected("fired", Callable(a, "on_fired")));
}

TEST_F(SignalTest, OneShotPersistStaysConnectedInEditor) {
	Engine engine;
	engine.set_editor_hint(true);
	source->connect("fired", Callable(a, "on_fired"), Object::CONNECT_ONE_SHOT | Object::CONNECT_PERSIST);
	source->emit_signal("fired");
	source->emit_signal("fired");
	EXPECT_EQ(a->hits, 2);
	EXPECT_EQ(source->get_persistent_signal_connection_count(), 1);
}

TEST_F(SignalTest, BlockedSignalsCallNothing) {
	MessageQueue queue;
	source->connect("fired", Callable(a, "on_fired"));
	source->connect("fired", Callable(b, "on_fired"), Object::CONNECT_DEFERRED);
	source->set_block_signals(true);
	EXPECT_TRUE(source->is_blocking_signals());
	EXPECT_EQ(source->emit_signal("fired"), ERR_CANT_ACQUIRE_RESOURCE);
	queue.flush();
	EXPECT_EQ(a->hits, 0);
	EXPECT_EQ(b->hits, 0);
	source->set_block_signals(false);
	EXPECT_EQ(source->emit_signal("fired"), OK);
	EXPECT_EQ(a->hits, 1);
	EXPECT_EQ(b->hits, 0);
	queue.flush();
	EXPECT_EQ(b->hits, 1);
}

TEST_F(SignalTest, UnknownOrUnconnectedSignalIsUnavailableSilently) {
	ErrorCapture errors;
	EXPECT_EQ(source->emit_signal("not_declared"), ERR_UNAVAILABLE);
	EXPECT_EQ(source->emit_signal("fired"), ERR_UNAVAILABLE);
	EXPECT_TRUE(errors.empty());
}

TEST_F(SignalTest, FailedDirectCallReportsAndOthersStillRun) {
	source->connect("fired", Callable(a, "on_one")); // Needs one argument.
	source->connect("fired", Callable(b, "on_fired"));
	ErrorCapture errors;
	EXPECT_EQ(source->emit_signal("fired"), ERR_METHOD_NOT_FOUND);
	EXPECT_EQ(b->hits, 1);
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().error.rfind("Error calling from signal 'fired' to callable: ", 0), 0u);
}

TEST_F(SignalTest, HandlerFreeingLaterTargetSkipsItSilently) {
	a->free_on_fire = b;
	source->connect("fired", Callable(a, "on_fired"));
	source->connect("fired", Callable(b, "on_fired"));
	ErrorCapture errors;
	EXPECT_EQ(source->emit_signal("fired"), OK);
	b = nullptr; // Freed by the handler.
	EXPECT_TRUE(errors.empty());
	EXPECT_EQ(object_test_log(), (std::vector<std::string>{ "A" }));
}

TEST_F(SignalTest, AppendSourceObjectIsInsertedBeforeUnboundArguments) {
	source->connect("pair", Callable(a, "on_args"), Object::CONNECT_APPEND_SOURCE_OBJECT);
	source->emit_signal("pair", 1, 2);
	std::string src_text = str(source->to_string());
	EXPECT_EQ(a->received, (std::vector<std::string>{ "1", "2", src_text }));
	source->disconnect("pair", Callable(a, "on_args"));

	// One unbound argument: the source goes before the dropped one.
	source->connect("pair", Callable(b, "on_args").bind(9).unbind(1), Object::CONNECT_APPEND_SOURCE_OBJECT);
	source->emit_signal("pair", 1, 2);
	EXPECT_EQ(b->received, (std::vector<std::string>{ "1", src_text, "9" }));
}

TEST_F(SignalTest, DestroyingTargetRemovesItsConnections) {
	source->connect("fired", Callable(a, "on_fired"));
	source->connect("pair", Callable(a, "on_args"));
	memdelete(a);
	a = nullptr;
	EXPECT_FALSE(source->has_connections("fired"));
	List<Object::Connection> conns;
	source->get_all_signal_connections(&conns);
	EXPECT_EQ(conns.size(), 0);
}

TEST_F(SignalTest, DestroyingSourceRemovesIncomingConnections) {
	source->connect("fired", Callable(a, "on_fired"));
	List<Object::Connection> incoming;
	a->get_signals_connected_to_this(&incoming);
	EXPECT_EQ(incoming.size(), 1);
	memdelete(source);
	source = nullptr;
	incoming.clear();
	a->get_signals_connected_to_this(&incoming);
	EXPECT_EQ(incoming.size(), 0);
}

TEST_F(SignalTest, ClassSignalEntryGoesWithLastConnectionUserSignalStays) {
	source->connect("fired", Callable(a, "on_fired"));
	source->disconnect("fired", Callable(a, "on_fired"));
	EXPECT_FALSE(source->has_connections("fired"));

	source->add_user_signal(MethodInfo("custom"));
	source->connect("custom", Callable(a, "on_fired"));
	source->disconnect("custom", Callable(a, "on_fired"));
	EXPECT_TRUE(source->has_signal("custom"));
	List<MethodInfo> signals;
	source->get_signal_list(&signals);
	bool found = false;
	for (const MethodInfo &mi : signals) {
		found = found || mi.name == "custom";
	}
	EXPECT_TRUE(found);
}

TEST_F(SignalTest, UserSignalsFromScriptsAreRemovable) {
	Callable::CallError ce;
	Array args;
	Dictionary arg;
	arg["name"] = "x";
	args.push_back(arg);
	Variant name = String("made");
	Variant arr = args;
	const Variant *argv[] = { &name, &arr };
	source->callp("add_user_signal", argv, 2, ce);
	ASSERT_EQ(ce.error, Callable::CallError::CALL_OK);
	List<MethodInfo> signals;
	source->get_signal_list(&signals);
	bool typed_nil = false;
	for (const MethodInfo &mi : signals) {
		if (mi.name == "made") {
			ASSERT_EQ(mi.arguments.size(), 1);
			typed_nil = mi.arguments[0].type == Variant::NIL && mi.arguments[0].name == "x";
		}
	}
	EXPECT_TRUE(typed_nil);

	ErrorCapture errors;
	source->add_user_signal(MethodInfo("plain"));
	Variant plain = StringName("plain");
	const Variant *rm_plain[] = { &plain };
	source->callp("remove_user_signal", rm_plain, 1, ce);
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().message, "Signal is not removable (not added with add_user_signal).");

	Variant made = StringName("made");
	const Variant *rm_made[] = { &made };
	source->callp("remove_user_signal", rm_made, 1, ce);
	EXPECT_FALSE(source->has_signal("made"));
	source->callp("remove_user_signal", rm_made, 1, ce);
	EXPECT_EQ(errors.last().message, "Provided signal does not exist.");
}

TEST_F(SignalTest, UserSignalChecks) {
	ErrorCapture errors;
	source->add_user_signal(MethodInfo(""));
	EXPECT_EQ(errors.last().message, "Signal name cannot be empty.");
	source->add_user_signal(MethodInfo("fired"));
	EXPECT_EQ(errors.last().message, "User signal's name conflicts with a built-in signal of 'SigTSource'.");
	source->add_user_signal(MethodInfo("twice"));
	source->add_user_signal(MethodInfo("twice"));
	EXPECT_EQ(errors.last().message, "Trying to add already existing signal 'twice'.");
	EXPECT_EQ(errors.count(), 3u);
}

TEST_F(SignalTest, ConnectChecks) {
	ErrorCapture errors;
	EXPECT_EQ(source->connect("fired", Callable()), ERR_INVALID_PARAMETER);
	EXPECT_EQ(errors.last().message, "Cannot connect to 'fired': the provided callable is null.");
	EXPECT_EQ(source->connect("nope", Callable(a, "on_fired")), ERR_INVALID_PARAMETER);
	EXPECT_EQ(errors.last().message.rfind("In Object of type 'SigTSource': Attempt to connect nonexistent signal 'nope' to callable '", 0), 0u);
	EXPECT_FALSE(source->is_connected("nope", Callable(a, "on_fired")));
	EXPECT_EQ(errors.last().message, "Nonexistent signal: 'nope'.");
	source->disconnect("nope", Callable(a, "on_fired"));
	EXPECT_EQ(errors.last().message.rfind("Disconnecting nonexistent signal 'nope' in '", 0), 0u);
	source->disconnect("fired", Callable(a, "on_fired"));
	EXPECT_EQ(errors.last().message.rfind("Attempt to disconnect a nonexistent connection from '", 0), 0u);
	EXPECT_FALSE(source->is_connected("fired", Callable(a, "on_fired")));
}

TEST_F(SignalTest, ScriptFacingEmitChecksItsFirstArgument) {
	Callable::CallError ce;
	ErrorCapture errors;
	Variant ret = source->callp("emit_signal", nullptr, 0, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS);
	EXPECT_EQ(int(ret), int(ERR_INVALID_PARAMETER));
	EXPECT_EQ(errors.last().error, "Method/function failed. Returning: Error::ERR_INVALID_PARAMETER");

	source->connect("fired", Callable(a, "on_fired"));
	Variant name = StringName("fired");
	const Variant *args[] = { &name };
	ret = source->callp("emit_signal", args, 1, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_OK);
	EXPECT_EQ(int(ret), int(OK));
	EXPECT_EQ(a->hits, 1);
}

TEST_F(SignalTest, ConnectionFlagsAndDictionaryForm) {
	Callable cb(a, "on_fired");
	source->connect("fired", cb, Object::CONNECT_PERSIST | Object::CONNECT_DEFERRED);
	EXPECT_EQ(source->get_signal_connection_flags("fired", cb), uint32_t(Object::CONNECT_PERSIST | Object::CONNECT_DEFERRED));
	EXPECT_EQ(source->get_signal_connection_flags("pair", cb), 0u);
	List<Object::Connection> conns;
	source->get_signal_connection_list("fired", &conns);
	ASSERT_EQ(conns.size(), 1);
	Dictionary d = Variant(conns.front()->get());
	EXPECT_EQ(d.get_key_list().size(), 3u);
	Object::Connection back(d);
	EXPECT_EQ(back.flags, uint32_t(Object::CONNECT_PERSIST | Object::CONNECT_DEFERRED));
	EXPECT_TRUE(back.callable == cb);
	EXPECT_EQ(back.signal.get_name(), StringName("fired"));
}

TEST_F(SignalTest, RefCountedSourceDroppedByHandlerDiesAfterEmission) {
	int deleted = 0;
	Ref<SigTCounted> holder;
	holder.instantiate();
	holder->deleted = &deleted;
	SigTCounted *raw = holder.ptr();
	a->drop_on_fire = &holder;
	raw->connect("fired", Callable(a, "on_fired"));
	raw->connect("fired", Callable(b, "on_fired"));
	raw->emit_signal("fired");
	EXPECT_EQ(b->hits, 1); // Still called after the last reference was dropped.
	EXPECT_EQ(deleted, 1);
}

TEST_F(SignalTest, MethodPointerCallablesConnect) {
	Callable cb = callable_mp(a, &SigTTarget::on_fired);
	EXPECT_EQ(source->connect("fired", cb), OK);
	EXPECT_TRUE(source->is_connected("fired", callable_mp(a, &SigTTarget::on_fired)));
	source->emit_signal("fired");
	EXPECT_EQ(a->hits, 1);
}
