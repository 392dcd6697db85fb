#include "main/performance.h"

#include "core/config/engine.h"
#include "core/io/resource.h"
#include "core/object/message_queue.h"
#include "core/os/memory.h"
#include "core/os/os.h"
#include "core/templates/local_vector.h"
#include "core/variant/variant.h"
#include "scene/main/node.h"
#include "scene/main/scene_tree.h"
#include "servers/audio_server.h"
#include "servers/navigation_2d/navigation_server_2d.h"
#include "servers/navigation_3d/navigation_server_3d.h"
#include "servers/physics_2d/physics_server_2d.h"
#include "servers/physics_3d/physics_server_3d.h"
#include "servers/rendering_server.h"

#include <cmath>

Performance *Performance::singleton = nullptr;

static const char *const monitor_names[Performance::MONITOR_MAX] = {
	"time/fps",
	"time/process",
	"time/physics_process",
	"time/navigation_process",
	"memory/static",
	"memory/static_max",
	"memory/msg_buf_max",
	"object/objects",
	"object/resources",
	"object/nodes",
	"object/orphan_nodes",
	"raster/total_objects_drawn",
	"raster/total_primitives_drawn",
	"raster/total_draw_calls",
	"video/video_mem",
	"video/texture_mem",
	"video/buffer_mem",
	"physics_2d/active_objects",
	"physics_2d/collision_pairs",
	"physics_2d/islands",
	"physics_3d/active_objects",
	"physics_3d/collision_pairs",
	"physics_3d/islands",
	"audio/driver/output_latency",
	"navigation/active_maps",
	"navigation/regions",
	"navigation/agents",
	"navigation/links",
	"navigation/polygons",
	"navigation/edges",
	"navigation/edges_merged",
	"navigation/edges_connected",
	"navigation/edges_free",
	"navigation/obstacles",
	"pipeline/compilations_canvas",
	"pipeline/compilations_mesh",
	"pipeline/compilations_surface",
	"pipeline/compilations_draw",
	"pipeline/compilations_specialization",
	"navigation_2d/active_maps",
	"navigation_2d/regions",
	"navigation_2d/agents",
	"navigation_2d/links",
	"navigation_2d/polygons",
	"navigation_2d/edges",
	"navigation_2d/edges_merged",
	"navigation_2d/edges_connected",
	"navigation_2d/edges_free",
	"navigation_2d/obstacles",
	"navigation_3d/active_maps",
	"navigation_3d/regions",
	"navigation_3d/agents",
	"navigation_3d/links",
	"navigation_3d/polygons",
	"navigation_3d/edges",
	"navigation_3d/edges_merged",
	"navigation_3d/edges_connected",
	"navigation_3d/edges_free",
	"navigation_3d/obstacles",
	"optimization/object_churn_per_second",
	"optimization/node_churn_per_second",
	"optimization/memory_churn_per_second",
	"optimization/object_pool_opportunity",
};

void Performance::_bind_methods() {
	ClassDB::bind_method(D_METHOD("get_monitor", "monitor"), &Performance::get_monitor);
	ClassDB::bind_method(D_METHOD("add_custom_monitor", "id", "callable", "arguments", "type"), &Performance::add_custom_monitor, DEFVAL(Array()), DEFVAL(MONITOR_TYPE_QUANTITY));
	ClassDB::bind_compatibility_method(D_METHOD("add_custom_monitor", "id", "callable", "arguments"), &Performance::_add_custom_monitor_compat, DEFVAL(Array()));
	ClassDB::bind_method(D_METHOD("remove_custom_monitor", "id"), &Performance::remove_custom_monitor);
	ClassDB::bind_method(D_METHOD("has_custom_monitor", "id"), &Performance::has_custom_monitor);
	ClassDB::bind_method(D_METHOD("get_custom_monitor", "id"), &Performance::get_custom_monitor);
	ClassDB::bind_method(D_METHOD("get_monitor_modification_time"), &Performance::get_monitor_modification_time);
	ClassDB::bind_method(D_METHOD("get_custom_monitor_names"), &Performance::get_custom_monitor_names);
	ClassDB::bind_method(D_METHOD("get_custom_monitor_types"), &Performance::get_custom_monitor_types);

	BIND_ENUM_CONSTANT(TIME_FPS);
	BIND_ENUM_CONSTANT(TIME_PROCESS);
	BIND_ENUM_CONSTANT(TIME_PHYSICS_PROCESS);
	BIND_ENUM_CONSTANT(TIME_NAVIGATION_PROCESS);
	BIND_ENUM_CONSTANT(MEMORY_STATIC);
	BIND_ENUM_CONSTANT(MEMORY_STATIC_MAX);
	BIND_ENUM_CONSTANT(MEMORY_MESSAGE_BUFFER_MAX);
	BIND_ENUM_CONSTANT(OBJECT_COUNT);
	BIND_ENUM_CONSTANT(OBJECT_RESOURCE_COUNT);
	BIND_ENUM_CONSTANT(OBJECT_NODE_COUNT);
	BIND_ENUM_CONSTANT(OBJECT_ORPHAN_NODE_COUNT);
	BIND_ENUM_CONSTANT(RENDER_TOTAL_OBJECTS_IN_FRAME);
	BIND_ENUM_CONSTANT(RENDER_TOTAL_PRIMITIVES_IN_FRAME);
	BIND_ENUM_CONSTANT(RENDER_TOTAL_DRAW_CALLS_IN_FRAME);
	BIND_ENUM_CONSTANT(RENDER_VIDEO_MEM_USED);
	BIND_ENUM_CONSTANT(RENDER_TEXTURE_MEM_USED);
	BIND_ENUM_CONSTANT(RENDER_BUFFER_MEM_USED);
	BIND_ENUM_CONSTANT(PHYSICS_2D_ACTIVE_OBJECTS);
	BIND_ENUM_CONSTANT(PHYSICS_2D_COLLISION_PAIRS);
	BIND_ENUM_CONSTANT(PHYSICS_2D_ISLAND_COUNT);
	BIND_ENUM_CONSTANT(PHYSICS_3D_ACTIVE_OBJECTS);
	BIND_ENUM_CONSTANT(PHYSICS_3D_COLLISION_PAIRS);
	BIND_ENUM_CONSTANT(PHYSICS_3D_ISLAND_COUNT);
	BIND_ENUM_CONSTANT(AUDIO_OUTPUT_LATENCY);
	BIND_ENUM_CONSTANT(NAVIGATION_ACTIVE_MAPS);
	BIND_ENUM_CONSTANT(NAVIGATION_REGION_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_AGENT_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_LINK_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_POLYGON_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_EDGE_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_EDGE_MERGE_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_EDGE_CONNECTION_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_EDGE_FREE_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_OBSTACLE_COUNT);
	BIND_ENUM_CONSTANT(PIPELINE_COMPILATIONS_CANVAS);
	BIND_ENUM_CONSTANT(PIPELINE_COMPILATIONS_MESH);
	BIND_ENUM_CONSTANT(PIPELINE_COMPILATIONS_SURFACE);
	BIND_ENUM_CONSTANT(PIPELINE_COMPILATIONS_DRAW);
	BIND_ENUM_CONSTANT(PIPELINE_COMPILATIONS_SPECIALIZATION);
	BIND_ENUM_CONSTANT(NAVIGATION_2D_ACTIVE_MAPS);
	BIND_ENUM_CONSTANT(NAVIGATION_2D_REGION_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_2D_AGENT_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_2D_LINK_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_2D_POLYGON_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_2D_EDGE_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_2D_EDGE_MERGE_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_2D_EDGE_CONNECTION_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_2D_EDGE_FREE_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_2D_OBSTACLE_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_3D_ACTIVE_MAPS);
	BIND_ENUM_CONSTANT(NAVIGATION_3D_REGION_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_3D_AGENT_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_3D_LINK_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_3D_POLYGON_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_3D_EDGE_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_3D_EDGE_MERGE_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_3D_EDGE_CONNECTION_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_3D_EDGE_FREE_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_3D_OBSTACLE_COUNT);
	BIND_ENUM_CONSTANT(OPTIMIZATION_OBJECT_CHURN_PER_SECOND);
	BIND_ENUM_CONSTANT(OPTIMIZATION_NODE_CHURN_PER_SECOND);
	BIND_ENUM_CONSTANT(OPTIMIZATION_MEMORY_CHURN_PER_SECOND);
	BIND_ENUM_CONSTANT(OPTIMIZATION_OBJECT_POOL_OPPORTUNITY);
	BIND_ENUM_CONSTANT(MONITOR_MAX);

	BIND_ENUM_CONSTANT(MONITOR_TYPE_QUANTITY);
	BIND_ENUM_CONSTANT(MONITOR_TYPE_MEMORY);
	BIND_ENUM_CONSTANT(MONITOR_TYPE_TIME);
	BIND_ENUM_CONSTANT(MONITOR_TYPE_PERCENTAGE);
}

int Performance::_get_node_count() const {
	const SceneTree *tree = Object::cast_to<SceneTree>(OS::get_singleton()->get_main_loop());
	return tree ? tree->get_node_count() : 0;
}

int Performance::_get_orphan_node_count() const {
	return int(Node::total_node_count.load() - _get_node_count());
}

void Performance::_sample_churn(uint64_t p_now, int32_t p_objects, int32_t p_nodes, uint64_t p_memory) const {
	if (_churn_sample_ticks == 0) {
		_churn_sample_ticks = p_now;
		_churn_sample_objects = p_objects;
		_churn_sample_nodes = p_nodes;
		_churn_sample_memory = p_memory;
		return;
	}
	if (p_now < _churn_sample_ticks || p_now - _churn_sample_ticks < 250000) {
		return;
	}
	const double dt = (p_now - _churn_sample_ticks) / 1000000.0;
	if (dt <= 0.0) {
		return;
	}
	const double object_rate = std::abs(double(p_objects) - double(_churn_sample_objects)) / dt;
	const double node_rate = std::abs(double(p_nodes) - double(_churn_sample_nodes)) / dt;
	const uint64_t memory_diff = p_memory > _churn_sample_memory ? p_memory - _churn_sample_memory : _churn_sample_memory - p_memory;
	const double memory_rate = double(memory_diff) / dt;

	const double alpha = MIN(1.0, dt);
	_object_churn += (object_rate - _object_churn) * alpha;
	_node_churn += (node_rate - _node_churn) * alpha;
	_memory_churn += (memory_rate - _memory_churn) * alpha;

	double score = (_object_churn / MAX(1, p_objects)) * 0.35 + (_node_churn / MAX(1, p_nodes)) * 0.35 + (_memory_churn / 1048576.0) / 64.0;
	if (p_objects < 128 && p_nodes < 64) {
		score *= 0.5;
	}
	_object_pool_opportunity = CLAMP(score, 0.0, 1.0);

	_churn_sample_ticks = p_now;
	_churn_sample_objects = p_objects;
	_churn_sample_nodes = p_nodes;
	_churn_sample_memory = p_memory;
}

void Performance::_update_churn() const {
	_sample_churn(OS::get_singleton()->get_ticks_usec(), ObjectDB::get_object_count(), _get_node_count(), Memory::get_mem_usage());
}

static double _rendering_info(RenderingServer::RenderingInfo p_info) {
	RenderingServer *rs = RenderingServer::get_singleton();
	return rs ? double(rs->get_rendering_info(p_info)) : 0.0;
}

static int32_t _navigation_2d_info(int p_info) {
	const NavigationServer2D *server = NavigationServer2D::get_singleton();
	return server ? server->get_process_info(NavigationServer2D::ProcessInfo(p_info)) : 0;
}

static int32_t _navigation_3d_info(int p_info) {
	const NavigationServer3D *server = NavigationServer3D::get_singleton();
	return server ? server->get_process_info(NavigationServer3D::ProcessInfo(p_info)) : 0;
}

double Performance::get_monitor(Monitor p_monitor) const {
	switch (p_monitor) {
		case TIME_FPS:
			return Engine::get_singleton() ? Engine::get_singleton()->get_frames_per_second() : 0.0;
		case TIME_PROCESS:
			return _process_time;
		case TIME_PHYSICS_PROCESS:
			return _physics_process_time;
		case TIME_NAVIGATION_PROCESS:
			return _navigation_process_time;
		case MEMORY_STATIC:
			return double(Memory::get_mem_usage());
		case MEMORY_STATIC_MAX:
			return double(Memory::get_mem_max_usage());
		case MEMORY_MESSAGE_BUFFER_MAX:
			return MessageQueue::get_main_singleton() ? double(MessageQueue::get_main_singleton()->get_max_buffer_usage()) : 0.0;
		case OBJECT_COUNT:
			return double(ObjectDB::get_object_count());
		case OBJECT_RESOURCE_COUNT:
			return double(ResourceCache::get_cached_resource_count());
		case OBJECT_NODE_COUNT:
			return double(_get_node_count());
		case OBJECT_ORPHAN_NODE_COUNT:
			return double(_get_orphan_node_count());
		case OPTIMIZATION_OBJECT_CHURN_PER_SECOND:
			_update_churn();
			return _object_churn;
		case OPTIMIZATION_NODE_CHURN_PER_SECOND:
			_update_churn();
			return _node_churn;
		case OPTIMIZATION_MEMORY_CHURN_PER_SECOND:
			_update_churn();
			return _memory_churn;
		case OPTIMIZATION_OBJECT_POOL_OPPORTUNITY:
			_update_churn();
			return _object_pool_opportunity;
		case RENDER_TOTAL_OBJECTS_IN_FRAME:
			return _rendering_info(RenderingServer::RENDERING_INFO_TOTAL_OBJECTS_IN_FRAME);
		case RENDER_TOTAL_PRIMITIVES_IN_FRAME:
			return _rendering_info(RenderingServer::RENDERING_INFO_TOTAL_PRIMITIVES_IN_FRAME);
		case RENDER_TOTAL_DRAW_CALLS_IN_FRAME:
			return _rendering_info(RenderingServer::RENDERING_INFO_TOTAL_DRAW_CALLS_IN_FRAME);
		case RENDER_VIDEO_MEM_USED:
			return _rendering_info(RenderingServer::RENDERING_INFO_VIDEO_MEM_USED);
		case RENDER_TEXTURE_MEM_USED:
			return _rendering_info(RenderingServer::RENDERING_INFO_TEXTURE_MEM_USED);
		case RENDER_BUFFER_MEM_USED:
			return _rendering_info(RenderingServer::RENDERING_INFO_BUFFER_MEM_USED);
		case PIPELINE_COMPILATIONS_CANVAS:
		case PIPELINE_COMPILATIONS_MESH:
		case PIPELINE_COMPILATIONS_SURFACE:
		case PIPELINE_COMPILATIONS_DRAW:
		case PIPELINE_COMPILATIONS_SPECIALIZATION:
			return _rendering_info(RenderingServer::RenderingInfo(RenderingServer::RENDERING_INFO_PIPELINE_COMPILATIONS_CANVAS + (p_monitor - PIPELINE_COMPILATIONS_CANVAS)));
		case PHYSICS_2D_ACTIVE_OBJECTS:
		case PHYSICS_2D_COLLISION_PAIRS:
		case PHYSICS_2D_ISLAND_COUNT:
			return PhysicsServer2D::get_singleton() ? double(PhysicsServer2D::get_singleton()->get_process_info(PhysicsServer2D::ProcessInfo(p_monitor - PHYSICS_2D_ACTIVE_OBJECTS))) : 0.0;
		case PHYSICS_3D_ACTIVE_OBJECTS:
		case PHYSICS_3D_COLLISION_PAIRS:
		case PHYSICS_3D_ISLAND_COUNT:
			return PhysicsServer3D::get_singleton() ? double(PhysicsServer3D::get_singleton()->get_process_info(PhysicsServer3D::ProcessInfo(p_monitor - PHYSICS_3D_ACTIVE_OBJECTS))) : 0.0;
		case AUDIO_OUTPUT_LATENCY:
			return AudioServer::get_singleton() ? AudioServer::get_singleton()->get_output_latency() : 0.0;
		default:
			if (p_monitor >= NAVIGATION_ACTIVE_MAPS && p_monitor <= NAVIGATION_OBSTACLE_COUNT) {
				const int info = p_monitor - NAVIGATION_ACTIVE_MAPS;
				return double(int32_t(_navigation_2d_info(info) + _navigation_3d_info(info)));
			}
			if (p_monitor >= NAVIGATION_2D_ACTIVE_MAPS && p_monitor <= NAVIGATION_2D_OBSTACLE_COUNT) {
				return double(_navigation_2d_info(p_monitor - NAVIGATION_2D_ACTIVE_MAPS));
			}
			if (p_monitor >= NAVIGATION_3D_ACTIVE_MAPS && p_monitor <= NAVIGATION_3D_OBSTACLE_COUNT) {
				return double(_navigation_3d_info(p_monitor - NAVIGATION_3D_ACTIVE_MAPS));
			}
			// Any value past the last monitor reads 0.
			return 0.0;
	}
}

String Performance::get_monitor_name(Monitor p_monitor) const {
	ERR_FAIL_INDEX_V(p_monitor, MONITOR_MAX, String());
	return monitor_names[p_monitor];
}

Performance::MonitorType Performance::get_monitor_type(Monitor p_monitor) const {
	ERR_FAIL_INDEX_V(p_monitor, MONITOR_MAX, MONITOR_TYPE_QUANTITY);
	switch (p_monitor) {
		case TIME_PROCESS:
		case TIME_PHYSICS_PROCESS:
		case TIME_NAVIGATION_PROCESS:
		case AUDIO_OUTPUT_LATENCY:
			return MONITOR_TYPE_TIME;
		case MEMORY_STATIC:
		case MEMORY_STATIC_MAX:
		case MEMORY_MESSAGE_BUFFER_MAX:
		case RENDER_VIDEO_MEM_USED:
		case RENDER_TEXTURE_MEM_USED:
		case RENDER_BUFFER_MEM_USED:
			return MONITOR_TYPE_MEMORY;
		case OPTIMIZATION_OBJECT_POOL_OPPORTUNITY:
			return MONITOR_TYPE_PERCENTAGE;
		default:
			return MONITOR_TYPE_QUANTITY;
	}
}

void Performance::set_process_time(double p_pt) {
	_process_time = p_pt;
}

void Performance::set_physics_process_time(double p_pt) {
	_physics_process_time = p_pt;
}

void Performance::set_navigation_process_time(double p_pt) {
	_navigation_process_time = p_pt;
}

void Performance::add_custom_monitor(const StringName &p_id, const Callable &p_callable, const Vector<Variant> &p_args, MonitorType p_type) {
	ERR_FAIL_COND_MSG(has_custom_monitor(p_id), "Custom monitor with id '" + String(p_id) + "' already exists.");
	_monitor_map.insert(p_id, MonitorCall(p_type, p_callable, p_args));
	_monitor_modification_time = OS::get_singleton()->get_ticks_usec();
}

void Performance::_add_custom_monitor_compat(const StringName &p_id, const Callable &p_callable, const Vector<Variant> &p_args) {
	add_custom_monitor(p_id, p_callable, p_args, MONITOR_TYPE_QUANTITY);
}

void Performance::remove_custom_monitor(const StringName &p_id) {
	ERR_FAIL_COND_MSG(!has_custom_monitor(p_id), "Custom monitor with id '" + String(p_id) + "' doesn't exist.");
	_monitor_map.erase(p_id);
	_monitor_modification_time = OS::get_singleton()->get_ticks_usec();
}

bool Performance::has_custom_monitor(const StringName &p_id) {
	return _monitor_map.has(p_id);
}

Variant Performance::get_custom_monitor(const StringName &p_id) {
	ERR_FAIL_COND_V_MSG(!has_custom_monitor(p_id), Variant(), "Custom monitor with id '" + String(p_id) + "' doesn't exist.");
	bool error = false;
	String error_message;
	const Variant return_value = _monitor_map[p_id].call(error, error_message);
	ERR_FAIL_COND_V_MSG(error, return_value, "Error calling from custom monitor '" + String(p_id) + "' to callable: " + error_message);
	return return_value;
}

TypedArray<StringName> Performance::get_custom_monitor_names() {
	TypedArray<StringName> names;
	for (const KeyValue<StringName, MonitorCall> &E : _monitor_map) {
		names.push_back(E.key);
	}
	return names;
}

PackedInt32Array Performance::get_custom_monitor_types() {
	PackedInt32Array types;
	for (const KeyValue<StringName, MonitorCall> &E : _monitor_map) {
		types.push_back(E.value.get_type());
	}
	return types;
}

uint64_t Performance::get_monitor_modification_time() {
	return _monitor_modification_time;
}

Performance::Performance() {
	singleton = this;
}

Performance::~Performance() {
	if (singleton == this) {
		singleton = nullptr;
	}
}

Performance::MonitorCall::MonitorCall(MonitorType p_type, const Callable &p_callable, const Vector<Variant> &p_arguments) :
		_type(p_type), _callable(p_callable), _arguments(p_arguments) {}

Variant Performance::MonitorCall::call(bool &r_error, String &r_error_message) const {
	const int argc = _arguments.size();
	LocalVector<const Variant *> argptrs;
	argptrs.resize(argc);
	for (int i = 0; i < argc; i++) {
		argptrs[i] = &_arguments[i];
	}
	Callable::CallError ce;
	Variant return_value;
	_callable.callp(argc ? argptrs.ptr() : nullptr, argc, return_value, ce);
	r_error = ce.error != Callable::CallError::CALL_OK;
	if (r_error) {
		r_error_message = Variant::get_callable_error_text(_callable, argc ? argptrs.ptr() : nullptr, argc, ce);
	}
	return return_value;
}
