#pragma once

#include "core/object/class_db.h"
#include "core/object/object.h"
#include "core/templates/hash_map.h"
#include "core/variant/typed_array.h"

// The engine's performance monitors: built-in figures about frame times,
// memory, objects and the servers, and custom monitors added by scripts.
class Performance : public Object {
	GDCLASS(Performance, Object);

	static Performance *singleton;

public:
	enum Monitor : int {
		TIME_FPS,
		TIME_PROCESS,
		TIME_PHYSICS_PROCESS,
		TIME_NAVIGATION_PROCESS,
		MEMORY_STATIC,
		MEMORY_STATIC_MAX,
		MEMORY_MESSAGE_BUFFER_MAX,
		OBJECT_COUNT,
		OBJECT_RESOURCE_COUNT,
		OBJECT_NODE_COUNT,
		OBJECT_ORPHAN_NODE_COUNT,
		RENDER_TOTAL_OBJECTS_IN_FRAME,
		RENDER_TOTAL_PRIMITIVES_IN_FRAME,
		RENDER_TOTAL_DRAW_CALLS_IN_FRAME,
		RENDER_VIDEO_MEM_USED,
		RENDER_TEXTURE_MEM_USED,
		RENDER_BUFFER_MEM_USED,
		PHYSICS_2D_ACTIVE_OBJECTS,
		PHYSICS_2D_COLLISION_PAIRS,
		PHYSICS_2D_ISLAND_COUNT,
		PHYSICS_3D_ACTIVE_OBJECTS,
		PHYSICS_3D_COLLISION_PAIRS,
		PHYSICS_3D_ISLAND_COUNT,
		AUDIO_OUTPUT_LATENCY,
		NAVIGATION_ACTIVE_MAPS,
		NAVIGATION_REGION_COUNT,
		NAVIGATION_AGENT_COUNT,
		NAVIGATION_LINK_COUNT,
		NAVIGATION_POLYGON_COUNT,
		NAVIGATION_EDGE_COUNT,
		NAVIGATION_EDGE_MERGE_COUNT,
		NAVIGATION_EDGE_CONNECTION_COUNT,
		NAVIGATION_EDGE_FREE_COUNT,
		NAVIGATION_OBSTACLE_COUNT,
		PIPELINE_COMPILATIONS_CANVAS,
		PIPELINE_COMPILATIONS_MESH,
		PIPELINE_COMPILATIONS_SURFACE,
		PIPELINE_COMPILATIONS_DRAW,
		PIPELINE_COMPILATIONS_SPECIALIZATION,
		NAVIGATION_2D_ACTIVE_MAPS,
		NAVIGATION_2D_REGION_COUNT,
		NAVIGATION_2D_AGENT_COUNT,
		NAVIGATION_2D_LINK_COUNT,
		NAVIGATION_2D_POLYGON_COUNT,
		NAVIGATION_2D_EDGE_COUNT,
		NAVIGATION_2D_EDGE_MERGE_COUNT,
		NAVIGATION_2D_EDGE_CONNECTION_COUNT,
		NAVIGATION_2D_EDGE_FREE_COUNT,
		NAVIGATION_2D_OBSTACLE_COUNT,
		NAVIGATION_3D_ACTIVE_MAPS,
		NAVIGATION_3D_REGION_COUNT,
		NAVIGATION_3D_AGENT_COUNT,
		NAVIGATION_3D_LINK_COUNT,
		NAVIGATION_3D_POLYGON_COUNT,
		NAVIGATION_3D_EDGE_COUNT,
		NAVIGATION_3D_EDGE_MERGE_COUNT,
		NAVIGATION_3D_EDGE_CONNECTION_COUNT,
		NAVIGATION_3D_EDGE_FREE_COUNT,
		NAVIGATION_3D_OBSTACLE_COUNT,
		OPTIMIZATION_OBJECT_CHURN_PER_SECOND,
		OPTIMIZATION_NODE_CHURN_PER_SECOND,
		OPTIMIZATION_MEMORY_CHURN_PER_SECOND,
		OPTIMIZATION_OBJECT_POOL_OPPORTUNITY,
		MONITOR_MAX
	};

	enum MonitorType : int {
		MONITOR_TYPE_QUANTITY,
		MONITOR_TYPE_MEMORY,
		MONITOR_TYPE_TIME,
		MONITOR_TYPE_PERCENTAGE,
	};

	class MonitorCall {
		MonitorType _type = MONITOR_TYPE_QUANTITY;
		Callable _callable;
		Vector<Variant> _arguments;

	public:
		MonitorCall(MonitorType p_type, const Callable &p_callable, const Vector<Variant> &p_arguments);
		MonitorCall() {}

		Variant call(bool &r_error, String &r_error_message) const;
		MonitorType get_type() const { return _type; }
	};

private:
	HashMap<StringName, MonitorCall> _monitor_map;
	double _process_time = 0.0;
	double _physics_process_time = 0.0;
	double _navigation_process_time = 0.0;

	mutable uint64_t _churn_sample_ticks = 0;
	mutable int32_t _churn_sample_objects = 0;
	mutable int32_t _churn_sample_nodes = 0;
	mutable uint64_t _churn_sample_memory = 0;
	mutable double _object_churn = 0.0;
	mutable double _node_churn = 0.0;
	mutable double _memory_churn = 0.0;
	mutable double _object_pool_opportunity = 0.0;

	uint64_t _monitor_modification_time = 0;

	int _get_node_count() const;
	int _get_orphan_node_count() const;
	void _update_churn() const;

	void _add_custom_monitor_compat(const StringName &p_id, const Callable &p_callable, const Vector<Variant> &p_args);

protected:
	static void _bind_methods();

public:
	// Folds one set of counts into the churn figures; exposed for the tests.
	void _sample_churn(uint64_t p_now, int32_t p_objects, int32_t p_nodes, uint64_t p_memory) const;

	double get_monitor(Monitor p_monitor) const;
	String get_monitor_name(Monitor p_monitor) const;
	MonitorType get_monitor_type(Monitor p_monitor) const;

	void set_process_time(double p_pt);
	void set_physics_process_time(double p_pt);
	void set_navigation_process_time(double p_pt);

	void add_custom_monitor(const StringName &p_id, const Callable &p_callable, const Vector<Variant> &p_args, MonitorType p_type = MONITOR_TYPE_QUANTITY);
	void remove_custom_monitor(const StringName &p_id);
	bool has_custom_monitor(const StringName &p_id);
	Variant get_custom_monitor(const StringName &p_id);
	TypedArray<StringName> get_custom_monitor_names();
	PackedInt32Array get_custom_monitor_types();
	uint64_t get_monitor_modification_time();

	static Performance *get_singleton() { return singleton; }

	Performance();
	~Performance();
};

VARIANT_ENUM_CAST(Performance::Monitor);
VARIANT_ENUM_CAST(Performance::MonitorType);
