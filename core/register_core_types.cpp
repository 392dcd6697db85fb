#include "core/register_core_types.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/core_string_names.h"
#include "core/input/input.h"
#include "core/input/input_event.h"
#include "core/input/input_map.h"
#include "core/input/shortcut.h"
#include "core/error/error_macros.h"
#include "core/io/config_file.h"
#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "core/io/file_access_encrypted.h"
#include "core/io/dtls_server.h"
#include "core/io/image_loader.h"
#include "core/io/json.h"
#include "core/io/marshalls.h"
#include "core/io/packed_data_container.h"
#include "core/io/packet_peer.h"
#include "core/io/packet_peer_dtls.h"
#include "core/io/pck_packer.h"
#include "core/io/resource.h"
#include "core/io/resource_importer.h"
#include "core/io/resource_loader.h"
#include "core/io/resource_saver.h"
#include "core/io/socket_server.h"
#include "core/io/stream_peer.h"
#include "core/io/stream_peer_socket.h"
#include "core/io/stream_peer_tcp.h"
#include "core/io/stream_peer_tls.h"
#include "core/io/stream_peer_uds.h"
#include "core/io/tcp_server.h"
#include "core/io/uds_server.h"
#include "core/io/xml_parser.h"
#include "core/math/a_star.h"
#include "core/math/a_star_grid_2d.h"
#include "core/math/audio_frame.h"
#include "core/math/expression.h"
#include "core/math/random_number_generator.h"
#include "core/math/triangle_mesh.h"
#include "core/object/class_db.h"
#include "core/object/object.h"
#include "core/object/object_id.h"
#include "core/object/ref_counted.h"
#include "core/object/script_backtrace.h"
#include "core/object/script_language.h"
#include "core/object/script_language_extension.h"
#include "core/object/undo_redo.h"
#include "core/object/worker_thread_pool.h"
#include "core/os/main_loop.h"
#include "core/os/os.h"
#include "core/os/time.h"
#include "core/string/optimized_translation.h"
#include "core/string/string_name.h"
#include "core/string/translation.h"
#include "core/string/translation_domain.h"
#include "core/string/translation_server.h"
#include "core/variant/variant.h"

// Not yet part of the core, and so left out of the steps below: the global
// constant table, ResourceUID, IP, the resource format loaders and savers,
// the extension manager and its loader, the script-facing wrappers of the
// core singletons (Geometry2D/3D, ResourceLoader/Saver, OS, Engine, ClassDB,
// Marshalls, EngineDebugger, Thread, Mutex, Semaphore, Logger), the stream
// and packet peers and the crypto classes.

static Ref<ResourceFormatSaverJSON> resource_saver_json;
static Ref<ResourceFormatLoaderJSON> resource_loader_json;

static Time *_time = nullptr;
static WorkerThreadPool *worker_thread_pool = nullptr;

static bool _is_core_extensions_registered = false;

// Start-up benchmark marks; quiet when no OS object exists (tools and tests
// that register the core without one).
static void _benchmark_begin(const char *p_what) {
	if (OS::get_singleton()) {
		OS::get_singleton()->benchmark_begin_measure("Core", p_what);
	}
}

static void _benchmark_end(const char *p_what) {
	if (OS::get_singleton()) {
		OS::get_singleton()->benchmark_end_measure("Core", p_what);
	}
}

void register_core_types() {
	_benchmark_begin("Register Types");

	ObjectDB::setup();
	StringName::setup();
	// The global constant table joins here once it exists.

	CoreStringNames::create();

	GDREGISTER_CLASS(Object);
	GDREGISTER_CLASS(RefCounted);
	GDREGISTER_CLASS(WeakRef);
	GDREGISTER_CLASS(Resource);
	GDREGISTER_CLASS(Time);

	_time = memnew(Time);

	ResourceLoader::initialize();
	Variant::register_types();

	GDREGISTER_CLASS(ResourceFormatLoader);
	GDREGISTER_CLASS(ResourceFormatSaver);
	// The translation, binary, importer and image formats are appended here
	// once they exist.

	GDREGISTER_ABSTRACT_CLASS(Script);
	GDREGISTER_ABSTRACT_CLASS(ScriptLanguage);
	GDREGISTER_CLASS(ScriptBacktrace);
	GDREGISTER_VIRTUAL_CLASS(ScriptExtension);
	GDREGISTER_VIRTUAL_CLASS(ScriptLanguageExtension);
	GDREGISTER_CLASS(Shortcut);
	GDREGISTER_ABSTRACT_CLASS(InputEvent);
	GDREGISTER_ABSTRACT_CLASS(InputEventFromWindow);
	GDREGISTER_ABSTRACT_CLASS(InputEventWithModifiers);
	GDREGISTER_CLASS(InputEventKey);
	GDREGISTER_CLASS(InputEventShortcut);
	GDREGISTER_ABSTRACT_CLASS(InputEventMouse);
	GDREGISTER_CLASS(InputEventMouseButton);
	GDREGISTER_CLASS(InputEventMouseMotion);
	GDREGISTER_CLASS(InputEventJoypadButton);
	GDREGISTER_CLASS(InputEventJoypadMotion);
	GDREGISTER_CLASS(InputEventScreenDrag);
	GDREGISTER_CLASS(InputEventScreenTouch);
	GDREGISTER_CLASS(InputEventAction);
	GDREGISTER_ABSTRACT_CLASS(InputEventGesture);
	GDREGISTER_CLASS(InputEventMagnifyGesture);
	GDREGISTER_CLASS(InputEventPanGesture);
	GDREGISTER_CLASS(InputEventMIDI);
	GDREGISTER_ABSTRACT_CLASS(StreamPeer);
	GDREGISTER_ABSTRACT_CLASS(StreamPeerSocket);
	GDREGISTER_ABSTRACT_CLASS(SocketServer);
	GDREGISTER_CLASS(StreamPeerTCP);
	GDREGISTER_CLASS(TCPServer);
	GDREGISTER_CLASS(StreamPeerUDS);
	GDREGISTER_CLASS(UDSServer);
	GDREGISTER_ABSTRACT_CLASS(PacketPeer);
	GDREGISTER_ABSTRACT_CLASS(WorkerThreadPool);
	ClassDB::register_custom_instance_class<StreamPeerTLS>();
	ClassDB::register_custom_instance_class<PacketPeerDTLS>();
	ClassDB::register_custom_instance_class<DTLSServer>();

	// The crypto formats join here once they exist.
	resource_saver_json.instantiate();
	ResourceSaver::add_resource_format_saver(resource_saver_json);
	resource_loader_json.instantiate();
	ResourceLoader::add_resource_format_loader(resource_loader_json);

	GDREGISTER_CLASS(MainLoop);
	GDREGISTER_CLASS(Translation);
	GDREGISTER_CLASS(TranslationDomain);
	GDREGISTER_CLASS(OptimizedTranslation);
	GDREGISTER_CLASS(UndoRedo);
	GDREGISTER_CLASS(TriangleMesh);
	GDREGISTER_ABSTRACT_CLASS(FileAccess);
	GDREGISTER_ABSTRACT_CLASS(DirAccess);
	GDREGISTER_CLASS(XMLParser);
	GDREGISTER_CLASS(JSON);
	GDREGISTER_CLASS(ConfigFile);
	GDREGISTER_CLASS(PCKPacker);
	GDREGISTER_CLASS(AStar3D);
	GDREGISTER_CLASS(AStar2D);
	GDREGISTER_CLASS(AStarGrid2D);
	GDREGISTER_CLASS(EncodedObjectAsID);
	GDREGISTER_CLASS(RandomNumberGenerator);
	GDREGISTER_CLASS(PackedDataContainer);
	GDREGISTER_ABSTRACT_CLASS(ImageFormatLoader);
	GDREGISTER_ABSTRACT_CLASS(ResourceImporter);

	GDREGISTER_CLASS(TranslationServer);
	GDREGISTER_ABSTRACT_CLASS(Input);
	GDREGISTER_CLASS(InputMap);
	GDREGISTER_CLASS(Expression);
	// The one store is made by the set-up; scripts cannot make another.
	GDREGISTER_ABSTRACT_CLASS(ProjectSettings);

	GDREGISTER_NATIVE_STRUCT(ObjectID, "uint64_t id = 0");
	GDREGISTER_NATIVE_STRUCT(AudioFrame, "float left;float right");
	GDREGISTER_NATIVE_STRUCT(ScriptLanguageExtensionProfilingInfo, "StringName signature;uint64_t call_count;uint64_t total_time;uint64_t self_time");

	// Made the singleton, not started: the set-up starts it.
	worker_thread_pool = memnew(WorkerThreadPool(true));

	_benchmark_end("Register Types");
}

void register_core_settings() {
	GLOBAL_DEF(PropertyInfo(Variant::INT, "network/limits/tcp/connect_timeout_seconds", PROPERTY_HINT_RANGE, "1,1800,1"), 30);
	GLOBAL_DEF(PropertyInfo(Variant::INT, "network/limits/unix/connect_timeout_seconds", PROPERTY_HINT_RANGE, "1,1800,1"), 30);
	GLOBAL_DEF_RST(PropertyInfo(Variant::INT, "network/limits/packet_peer_stream/max_buffer_po2", PROPERTY_HINT_RANGE, "8,64,1,or_greater"), 16);
	GLOBAL_DEF(PropertyInfo(Variant::STRING, "network/tls/certificate_bundle_override", PROPERTY_HINT_FILE, "*.crt"), "");
	GLOBAL_DEF("threading/worker_pool/max_threads", -1);
	GLOBAL_DEF("threading/worker_pool/low_priority_thread_ratio", 0.3);
}

void register_early_core_singletons() {
	Engine *engine = Engine::get_singleton();
	ERR_FAIL_NULL(engine);
	// "Engine" and "OS" join once their script-facing objects exist.
	if (ProjectSettings::get_singleton()) {
		engine->add_singleton(Engine::Singleton("ProjectSettings", ProjectSettings::get_singleton()));
	}
	engine->add_singleton(Engine::Singleton("Time", Time::get_singleton()));
}

static void _add_core_singletons() {
	Engine *engine = Engine::get_singleton();
	ERR_FAIL_NULL(engine);
	// The entries of objects that do not exist yet (IP, Geometry2D/3D,
	// ResourceLoader/Saver, ClassDB, Marshalls, EngineDebugger, the extension
	// manager, ResourceUID) join in their places once they do.
	engine->add_singleton(Engine::Singleton("TranslationServer", TranslationServer::get_singleton()));
	// Made by the set-up when it runs; left out while they do not exist.
	if (Input::get_singleton()) {
		engine->add_singleton(Engine::Singleton("Input", Input::get_singleton()));
	}
	if (InputMap::get_singleton()) {
		engine->add_singleton(Engine::Singleton("InputMap", InputMap::get_singleton()));
	}
	engine->add_singleton(Engine::Singleton("WorkerThreadPool", worker_thread_pool));
}

void register_core_singletons() {
	_benchmark_begin("Register Singletons");
	_add_core_singletons();
	_benchmark_end("Register Singletons");
}

void register_core_extensions() {
	_benchmark_begin("Register Extensions");
	// The extension interface table is filled and the core level of the
	// listed extensions is loaded here once the extension manager exists.
	_is_core_extensions_registered = true;
	_benchmark_end("Register Extensions");
}

void unregister_core_extensions() {
	_benchmark_begin("Unregister Extensions");
	if (_is_core_extensions_registered) {
		// The core level of extensions is deinitialised here.
	}
	// The extension interface table is emptied here in every case.
	_benchmark_end("Unregister Extensions");
}

void unregister_core_types() {
	_benchmark_begin("Unregister Types");

	memdelete(worker_thread_pool);

	ResourceSaver::remove_resource_format_saver(resource_saver_json);
	resource_saver_json.unref();
	ResourceLoader::remove_resource_format_loader(resource_loader_json);
	resource_loader_json.unref();

	ResourceLoader::finalize();
	ClassDB::cleanup_defaults();
	memdelete(_time);
	ObjectDB::cleanup();

	Variant::unregister_types();

	ResourceCache::clear();
	ClassDB::cleanup();
	CoreStringNames::destroy();
	StringName::cleanup();

	FileAccessEncrypted::deinitialize();

	_benchmark_end("Unregister Types");
}
