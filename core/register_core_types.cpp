#include "core/register_core_types.h"

#include "core/config/engine.h"
#include "core/crypto/aes_context.h"
#include "core/crypto/crypto.h"
#include "core/crypto/hashing_context.h"
#include "core/debugger/engine_profiler.h"
#include "core/core_bind.h"
#include "core/core_constants.h"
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
#include "core/io/http_client.h"
#include "core/io/ip.h"
#include "core/io/dtls_server.h"
#include "core/io/image.h"
#include "core/io/image_loader.h"
#include "core/extension/vlextension_manager.h"
#include "core/extension/vlextension_resource_loader.h"
#include "core/extension/vorel_instance.h"
#include "core/io/json.h"
#include "core/io/marshalls.h"
#include "core/io/packed_data_container.h"
#include "core/io/packet_peer.h"
#include "core/io/packet_peer_dtls.h"
#include "core/io/packet_peer_udp.h"
#include "core/io/pck_packer.h"
#include "core/io/resource.h"
#include "core/io/resource_importer.h"
#include "core/io/resource_loader.h"
#include "core/io/missing_resource.h"
#include "core/io/resource_format_binary.h"
#include "core/io/resource_saver.h"
#include "core/io/resource_uid.h"
#include "core/io/translation_loader_po.h"
#include "core/io/socket_server.h"
#include "core/io/stream_peer.h"
#include "core/io/stream_peer_gzip.h"
#include "core/io/stream_peer_socket.h"
#include "core/io/stream_peer_tcp.h"
#include "core/io/stream_peer_tls.h"
#include "core/io/stream_peer_uds.h"
#include "core/io/tcp_server.h"
#include "core/io/uds_server.h"
#include "core/io/udp_server.h"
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

// Steps for classes that are not part of the core yet are comments in their
// places below, naming the class.

static Ref<ResourceFormatSaverCrypto> resource_format_saver_crypto;
static Ref<ResourceFormatLoaderCrypto> resource_format_loader_crypto;
static Ref<TranslationLoaderPO> resource_format_po;
static Ref<ResourceFormatImporter> resource_format_importer;
static Ref<ResourceFormatImporterSaver> resource_format_importer_saver;
static Ref<ResourceFormatSaverBinary> resource_saver_binary;
static Ref<ResourceFormatLoaderBinary> resource_loader_binary;
static Ref<ResourceFormatSaverJSON> resource_saver_json;
static Ref<ResourceFormatLoaderJSON> resource_loader_json;
static Ref<ResourceFormatLoaderImage> resource_format_image;

static Time *_time = nullptr;
static IP *ip = nullptr;

static CoreBind::Geometry2D *_geometry_2d = nullptr;
static CoreBind::Geometry3D *_geometry_3d = nullptr;
static CoreBind::ResourceLoader *_resource_loader = nullptr;
static CoreBind::ResourceSaver *_resource_saver = nullptr;
static CoreBind::OS *_os = nullptr;
static CoreBind::Engine *_engine = nullptr;
static CoreBind::Special::ClassDB *_classdb = nullptr;
static CoreBind::Marshalls *_marshalls = nullptr;
static ResourceUID *resource_uid = nullptr;
static VLExtensionManager *vlextension_manager = nullptr;
static Ref<VLExtensionResourceLoader> resource_loader_vlextension;
static CoreBind::EngineDebugger *_engine_debugger = nullptr;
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
	register_global_constants();

	CoreStringNames::create();

	GDREGISTER_CLASS(Object);
	GDREGISTER_CLASS(RefCounted);
	GDREGISTER_CLASS(WeakRef);
	GDREGISTER_CLASS(Resource);
	GDREGISTER_CLASS(Image);
	GDREGISTER_CLASS(Time);

	_time = memnew(Time);

	ResourceLoader::initialize();
	Variant::register_types();

	GDREGISTER_CLASS(ResourceFormatLoader);
	GDREGISTER_CLASS(ResourceFormatSaver);
	resource_format_po.instantiate();
	ResourceLoader::add_resource_format_loader(resource_format_po);
	resource_saver_binary.instantiate();
	ResourceSaver::add_resource_format_saver(resource_saver_binary);
	resource_loader_binary.instantiate();
	ResourceLoader::add_resource_format_loader(resource_loader_binary);
	resource_format_importer.instantiate();
	ResourceLoader::add_resource_format_loader(resource_format_importer);
	resource_format_importer_saver.instantiate();
	ResourceSaver::add_resource_format_saver(resource_format_importer_saver);
	resource_format_image.instantiate();
	ResourceLoader::add_resource_format_loader(resource_format_image);

	GDREGISTER_ABSTRACT_CLASS(Script);
	GDREGISTER_ABSTRACT_CLASS(ScriptLanguage);
	GDREGISTER_CLASS(ScriptBacktrace);
	GDREGISTER_VIRTUAL_CLASS(ScriptExtension);
	GDREGISTER_VIRTUAL_CLASS(ScriptLanguageExtension);
	GDREGISTER_CLASS(MissingResource);
	// Image.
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
	GDREGISTER_CLASS(StreamPeerExtension);
	GDREGISTER_CLASS(StreamPeerBuffer);
	GDREGISTER_CLASS(StreamPeerGZIP);
	GDREGISTER_CLASS(StreamPeerTCP);
	GDREGISTER_CLASS(TCPServer);
	GDREGISTER_CLASS(StreamPeerUDS);
	GDREGISTER_CLASS(UDSServer);
	GDREGISTER_ABSTRACT_CLASS(PacketPeer);
	GDREGISTER_CLASS(PacketPeerExtension);
	GDREGISTER_CLASS(PacketPeerStream);
	GDREGISTER_CLASS(PacketPeerUDP);
	GDREGISTER_CLASS(UDPServer);
	GDREGISTER_ABSTRACT_CLASS(WorkerThreadPool);
	ClassDB::register_custom_instance_class<HTTPClient>();
	GDREGISTER_CLASS(HashingContext);
	GDREGISTER_CLASS(AESContext);
	ClassDB::register_custom_instance_class<X509Certificate>();
	ClassDB::register_custom_instance_class<CryptoKey>();
	GDREGISTER_ABSTRACT_CLASS(TLSOptions);
	ClassDB::register_custom_instance_class<HMACContext>();
	ClassDB::register_custom_instance_class<Crypto>();
	ClassDB::register_custom_instance_class<StreamPeerTLS>();
	ClassDB::register_custom_instance_class<PacketPeerDTLS>();
	ClassDB::register_custom_instance_class<DTLSServer>();

	resource_format_saver_crypto.instantiate();
	ResourceSaver::add_resource_format_saver(resource_format_saver_crypto);
	resource_format_loader_crypto.instantiate();
	ResourceLoader::add_resource_format_loader(resource_format_loader_crypto);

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
	GDREGISTER_CLASS(CoreBind::Thread);
	GDREGISTER_CLASS(CoreBind::Mutex);
	GDREGISTER_CLASS(CoreBind::Semaphore);
	GDREGISTER_VIRTUAL_CLASS(CoreBind::Logger);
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
	GDREGISTER_CLASS(PackedDataContainerRef);
	GDREGISTER_ABSTRACT_CLASS(ImageFormatLoader);
	GDREGISTER_CLASS(ImageFormatLoaderExtension);
	GDREGISTER_ABSTRACT_CLASS(ResourceImporter);
	GDREGISTER_CLASS(VLExtension);
	GDREGISTER_ABSTRACT_CLASS(VorelInstance);
	GDREGISTER_ABSTRACT_CLASS(VLExtensionManager);
	GDREGISTER_ABSTRACT_CLASS(ResourceUID);
	GDREGISTER_CLASS(EngineProfiler);

	resource_uid = memnew(ResourceUID);
	vlextension_manager = memnew(VLExtensionManager);
	resource_loader_vlextension.instantiate();
	ResourceLoader::add_resource_format_loader(resource_loader_vlextension);

	GDREGISTER_ABSTRACT_CLASS(IP);
	GDREGISTER_CLASS(CoreBind::Geometry2D);
	GDREGISTER_CLASS(CoreBind::Geometry3D);
	GDREGISTER_CLASS(CoreBind::ResourceLoader);
	GDREGISTER_CLASS(CoreBind::ResourceSaver);
	GDREGISTER_CLASS(CoreBind::OS);
	GDREGISTER_CLASS(CoreBind::Engine);
	GDREGISTER_CLASS(CoreBind::Special::ClassDB);
	GDREGISTER_CLASS(CoreBind::Marshalls);
	GDREGISTER_CLASS(CoreBind::EngineDebugger);
	GDREGISTER_CLASS(TranslationServer);
	GDREGISTER_ABSTRACT_CLASS(Input);
	GDREGISTER_CLASS(InputMap);
	GDREGISTER_CLASS(Expression);
	// The one store is made by the set-up; scripts cannot make another.
	GDREGISTER_ABSTRACT_CLASS(ProjectSettings);

	_geometry_2d = memnew(CoreBind::Geometry2D);
	_geometry_3d = memnew(CoreBind::Geometry3D);
	_resource_loader = memnew(CoreBind::ResourceLoader);
	_resource_saver = memnew(CoreBind::ResourceSaver);
	_os = memnew(CoreBind::OS);
	_engine = memnew(CoreBind::Engine);
	_classdb = memnew(CoreBind::Special::ClassDB);
	_marshalls = memnew(CoreBind::Marshalls);
	_engine_debugger = memnew(CoreBind::EngineDebugger);

	GDREGISTER_NATIVE_STRUCT(ObjectID, "uint64_t id = 0");
	GDREGISTER_NATIVE_STRUCT(AudioFrame, "float left;float right");
	GDREGISTER_NATIVE_STRUCT(ScriptLanguageExtensionProfilingInfo, "StringName signature;uint64_t call_count;uint64_t total_time;uint64_t self_time");

	// The platform installs its resolver before the core starts.
	if (IP::has_create_func()) {
		ip = IP::create();
	}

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
	engine->add_singleton(Engine::Singleton("Engine", CoreBind::Engine::get_singleton()));
	if (ProjectSettings::get_singleton()) {
		engine->add_singleton(Engine::Singleton("ProjectSettings", ProjectSettings::get_singleton()));
	}
	engine->add_singleton(Engine::Singleton("OS", CoreBind::OS::get_singleton()));
	engine->add_singleton(Engine::Singleton("Time", Time::get_singleton()));
}

static void _add_core_singletons() {
	Engine *engine = Engine::get_singleton();
	ERR_FAIL_NULL(engine);
	if (IP::get_singleton()) {
		engine->add_singleton(Engine::Singleton("IP", IP::get_singleton()));
	}
	engine->add_singleton(Engine::Singleton("Geometry2D", CoreBind::Geometry2D::get_singleton()));
	engine->add_singleton(Engine::Singleton("Geometry3D", CoreBind::Geometry3D::get_singleton()));
	engine->add_singleton(Engine::Singleton("ResourceLoader", CoreBind::ResourceLoader::get_singleton()));
	engine->add_singleton(Engine::Singleton("ResourceSaver", CoreBind::ResourceSaver::get_singleton()));
	engine->add_singleton(Engine::Singleton("ClassDB", _classdb));
	engine->add_singleton(Engine::Singleton("Marshalls", CoreBind::Marshalls::get_singleton()));
	engine->add_singleton(Engine::Singleton("TranslationServer", TranslationServer::get_singleton()));
	// Made by the set-up when it runs; left out while they do not exist.
	if (Input::get_singleton()) {
		engine->add_singleton(Engine::Singleton("Input", Input::get_singleton()));
	}
	if (InputMap::get_singleton()) {
		engine->add_singleton(Engine::Singleton("InputMap", InputMap::get_singleton()));
	}
	engine->add_singleton(Engine::Singleton("EngineDebugger", _engine_debugger));
	engine->add_singleton(Engine::Singleton("VLExtensionManager", VLExtensionManager::get_singleton()));
	engine->add_singleton(Engine::Singleton("ResourceUID", ResourceUID::get_singleton()));
	engine->add_singleton(Engine::Singleton("WorkerThreadPool", worker_thread_pool));
}

void register_core_singletons() {
	_benchmark_begin("Register Singletons");
	_add_core_singletons();
	_benchmark_end("Register Singletons");
}

void register_core_extensions() {
	_benchmark_begin("Register Extensions");
	VLExtension::initialize_vlextensions();
	vlextension_manager->load_extensions();
	vlextension_manager->initialize_extensions(VLExtension::INITIALIZATION_LEVEL_CORE);
	_is_core_extensions_registered = true;
	_benchmark_end("Register Extensions");
}

void unregister_core_extensions() {
	_benchmark_begin("Unregister Extensions");
	if (_is_core_extensions_registered) {
		vlextension_manager->deinitialize_extensions(VLExtension::INITIALIZATION_LEVEL_CORE);
	}
	VLExtension::finalize_vlextensions();
	_benchmark_end("Unregister Extensions");
}

void unregister_core_types() {
	_benchmark_begin("Unregister Types");

	memdelete(worker_thread_pool);
	memdelete(_engine_debugger);
	memdelete(_marshalls);
	memdelete(_classdb);
	memdelete(_engine);
	memdelete(_os);
	memdelete(_resource_saver);
	memdelete(_resource_loader);
	memdelete(_geometry_3d);
	memdelete(_geometry_2d);
	memdelete(vlextension_manager);
	if (ip) {
		memdelete(ip);
		ip = nullptr;
	}

	ResourceSaver::remove_resource_format_saver(resource_format_saver_crypto);
	resource_format_saver_crypto.unref();
	ResourceLoader::remove_resource_format_loader(resource_format_loader_crypto);
	resource_format_loader_crypto.unref();

	ResourceLoader::remove_resource_format_loader(resource_format_importer);
	resource_format_importer.unref();
	ResourceSaver::remove_resource_format_saver(resource_format_importer_saver);
	resource_format_importer_saver.unref();
	ResourceLoader::remove_resource_format_loader(resource_format_po);
	resource_format_po.unref();
	ResourceSaver::remove_resource_format_saver(resource_saver_binary);
	resource_saver_binary.unref();
	ResourceLoader::remove_resource_format_loader(resource_loader_binary);
	resource_loader_binary.unref();
	ResourceSaver::remove_resource_format_saver(resource_saver_json);
	resource_saver_json.unref();
	ResourceLoader::remove_resource_format_loader(resource_loader_json);
	resource_loader_json.unref();

	ResourceLoader::remove_resource_format_loader(resource_loader_vlextension);
	resource_loader_vlextension.unref();
	ResourceLoader::remove_resource_format_loader(resource_format_image);
	resource_format_image.unref();
	ImageLoader::cleanup();

	ResourceLoader::finalize();
	memdelete(resource_uid);
	ClassDB::cleanup_defaults();
	memdelete(_time);
	ObjectDB::cleanup();

	Variant::unregister_types();
	unregister_global_constants();
	ResourceCache::clear();
	ClassDB::cleanup();
	CoreStringNames::destroy();
	StringName::cleanup();

	FileAccessEncrypted::deinitialize();

	_benchmark_end("Unregister Types");
}
