#include "core/io/resource.h"

#include "core/error/error_macros.h"
#include "core/io/resource_loader.h"
#include "core/math/math_funcs.h"
#include "core/math/random_pcg.h"
#include "core/object/class_db.h"
#include "core/object/script_language.h"
#include "core/os/os.h"
#include "core/os/thread.h"
#include "core/string/print_string.h"
#include "core/templates/hashfuncs.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant.h"

thread_local Resource::DuplicateRemapCache *Resource::thread_duplicate_remap_cache = nullptr;
thread_local bool Resource::thread_duplicate_remap_cache_needs_deallocation = true;

void (*Resource::_update_configuration_warning)() = nullptr;
Node *(*Resource::_get_local_scene_func)() = nullptr;

namespace {

// Draws scene-unique ids; one generator per thread, seeded on first use.
thread_local RandomPCG unique_id_gen(0, 1442695040888963407ULL);

} // namespace

/* Path and cache registration */

void Resource::set_path(const String &p_path, bool p_take_over) {
	if (path_cache == p_path) {
		return;
	}

	if (p_path.is_empty()) {
		p_take_over = false;
	}

	{
		MutexLock lock(ResourceCache::lock);

		if (!path_cache.is_empty()) {
			Resource **entry = ResourceCache::resources.getptr(path_cache);
			if (entry && *entry == this) {
				ResourceCache::resources.erase(path_cache);
			}
		}
		path_cache = String();

		Ref<Resource> existing = ResourceCache::_get_ref_locked(p_path);
		if (existing.is_valid()) {
			if (p_take_over) {
				existing->path_cache = String();
				ResourceCache::resources.erase(p_path);
			} else {
				ERR_FAIL_MSG(vformat("Another resource is loaded from path '%s' (possible cyclic resource inclusion).", p_path));
			}
		}

		path_cache = p_path;
		if (!path_cache.is_empty()) {
			ResourceCache::resources[path_cache] = this;
		}
	}

	_resource_path_changed();
}

void Resource::set_name(const String &p_name) {
	name = p_name;
	emit_changed();
}

Node *Resource::get_local_scene() const {
	if (local_scene) {
		return local_scene;
	}
	if (_get_local_scene_func) {
		return _get_local_scene_func();
	}
	return nullptr;
}

void Resource::update_configuration_warning() {
	if (_update_configuration_warning) {
		_update_configuration_warning();
	}
}

void Resource::setup_local_to_scene() {
	emit_signal(SNAME("setup_local_to_scene_requested"));
	GDVIRTUAL_CALL(_setup_local_to_scene);
}

void Resource::reset_state() {
	GDVIRTUAL_CALL(_reset_state);
}

void Resource::set_path_cache(const String &p_path) {
	path_cache = p_path;
	GDVIRTUAL_CALL(_set_path_cache, p_path);
}

RID Resource::get_rid() const {
	RID ret;
	if (GDVIRTUAL_CALL(_get_rid, ret)) {
		return ret;
	}
	// Native extension classes answer through their own get-RID callback.
	const ObjectVLExtension *extension = _get_extension();
	if (extension && extension->get_rid) {
		const uint64_t rid = extension->get_rid(_get_extension_instance());
		if (rid != 0) {
			return RID::from_uint64(rid);
		}
	}
	return RID();
}

String Resource::_to_string() {
	return (name.is_empty() ? String() : name + " ") + "(" + path_cache + "):" + Object::_to_string();
}

uint32_t Resource::hash_edited_version_for_preview() const {
	uint32_t hash = hash_murmur3_one_32(get_edited_version(), 133200997);

	List<PropertyInfo> plist;
	get_property_list(&plist);
	for (const PropertyInfo &E : plist) {
		if ((E.usage & PROPERTY_USAGE_STORAGE) && E.type == Variant::OBJECT && E.hint == PROPERTY_HINT_RESOURCE_TYPE) {
			Ref<Resource> res = get(E.name);
			if (res.is_valid()) {
				hash = hash_murmur3_one_32(res->hash_edited_version_for_preview(), hash);
			}
		}
	}
	return hash;
}

/* Scene-unique ids */

String Resource::generate_scene_unique_id() {
	if (unique_id_gen.get_seed() == 0) {
		OS *os = OS::get_singleton();
		uint32_t hash = hash_murmur3_one_32(os ? uint32_t(os->get_ticks_usec()) : 0, 133200997);
		if (os) {
			OS::DateTime dt = os->get_datetime();
			hash = hash_murmur3_one_32(uint32_t(dt.year), hash);
			hash = hash_murmur3_one_32(uint32_t(dt.month), hash);
			hash = hash_murmur3_one_32(dt.day, hash);
			hash = hash_murmur3_one_32(dt.hour, hash);
			hash = hash_murmur3_one_32(dt.minute, hash);
			hash = hash_murmur3_one_32(dt.second, hash);
		}
		hash = hash_murmur3_one_32(Math::rand(), hash);
		unique_id_gen.seed(hash);
	}

	uint32_t random_num = unique_id_gen.rand();
	static constexpr uint32_t base = 'z' - 'a' + 1 + 10 - 2; // a..y and 0..8: 34 characters.
	static_assert(base == 34);
	String id;
	for (int i = 0; i < 5; i++) {
		uint32_t c = random_num % base;
		if (c < 25) {
			id += String::chr('a' + c);
		} else {
			id += String::chr('0' + (c - 25));
		}
		random_num /= base;
	}
	return id;
}

void Resource::seed_scene_unique_id(uint32_t p_seed) {
	unique_id_gen.seed(p_seed);
}

void Resource::set_scene_unique_id(const String &p_id) {
	for (int i = 0; i < p_id.length(); i++) {
		const char32_t c = p_id[i];
		const bool valid = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
		if (!valid) {
			scene_unique_id = generate_scene_unique_id();
			ERR_FAIL_MSG("The scene unique ID must contain only letters, numbers, and underscores.");
		}
	}
	scene_unique_id = p_id;
}

/* Ids per referrer */

void Resource::set_id_for_path(const String &p_referrer_path, const String &p_id) {
	set_resource_id_for_path(p_referrer_path, get_path(), p_id);
}

String Resource::get_id_for_path(const String &p_referrer_path) const {
	RWLockRead read_lock(ResourceCache::path_cache_lock);
	const HashMap<String, String> *ids = ResourceCache::resource_path_cache.getptr(p_referrer_path);
	if (!ids) {
		return String();
	}
	const String *id = ids->getptr(get_path());
	return id ? *id : String();
}

void Resource::set_resource_id_for_path(const String &p_referrer_path, const String &p_resource_path, const String &p_id) {
	RWLockWrite write_lock(ResourceCache::path_cache_lock);
	if (p_id.is_empty()) {
		HashMap<String, String> *ids = ResourceCache::resource_path_cache.getptr(p_referrer_path);
		if (ids) {
			ids->erase(p_resource_path);
		}
	} else {
		ResourceCache::resource_path_cache[p_referrer_path][p_resource_path] = p_id;
	}
}

/* The "changed" signal */

void Resource::set_as_translation_remapped(bool p_remapped) {
	MutexLock lock(ResourceCache::lock);
	if (translation_remapped == p_remapped) {
		return;
	}
	translation_remapped = p_remapped;
	if (p_remapped) {
		ResourceCache::translation_remapped.insert(this);
	} else {
		ResourceCache::translation_remapped.erase(this);
	}
}

void Resource::register_custom_data_to_otdb() {
	ClassDB::add_resource_base_extension("res", "Resource");
}

// Inside a load on a thread other than the main one, "changed" connections
// are kept by the load and made on the main thread.
static bool _is_loading_off_main_thread() {
	return ResourceLoader::is_within_load() && !Thread::is_main_thread();
}

void Resource::emit_changed() {
	if (emit_changed_state != EMIT_CHANGED_UNBLOCKED) {
		emit_changed_state = EMIT_CHANGED_BLOCKED_PENDING_EMIT;
		return;
	}
	if (_is_loading_off_main_thread()) {
		ResourceLoader::resource_changed_emit(this);
		return;
	}
	emit_signal(SNAME("changed"));
}

void Resource::_block_emit_changed() {
	if (emit_changed_state == EMIT_CHANGED_UNBLOCKED) {
		emit_changed_state = EMIT_CHANGED_BLOCKED;
	}
}

void Resource::_unblock_emit_changed() {
	const bool emit = emit_changed_state == EMIT_CHANGED_BLOCKED_PENDING_EMIT;
	emit_changed_state = EMIT_CHANGED_UNBLOCKED;
	if (emit) {
		emit_changed();
	}
}

void Resource::connect_changed(const Callable &p_callable, uint32_t p_flags) {
	if (_is_loading_off_main_thread()) {
		ResourceLoader::resource_changed_connect(this, p_callable, p_flags);
		return;
	}
	if (!is_connected(SNAME("changed"), p_callable) || (p_flags & CONNECT_REFERENCE_COUNTED)) {
		connect(SNAME("changed"), p_callable, p_flags);
	}
}

void Resource::disconnect_changed(const Callable &p_callable) {
	if (_is_loading_off_main_thread()) {
		ResourceLoader::resource_changed_disconnect(this, p_callable);
		return;
	}
	if (is_connected(SNAME("changed"), p_callable)) {
		disconnect(SNAME("changed"), p_callable);
	}
}

/* Copying state and reloading */

Error Resource::copy_from(const Ref<Resource> &p_resource) {
	ERR_FAIL_COND_V(p_resource.is_null(), ERR_INVALID_PARAMETER);
	if (get_class() != p_resource->get_class()) {
		return ERR_INVALID_PARAMETER;
	}

	_block_emit_changed();
	reset_state();

	List<PropertyInfo> plist;
	p_resource->get_property_list(&plist);
	for (const PropertyInfo &E : plist) {
		if (!(E.usage & PROPERTY_USAGE_STORAGE) || E.name == "resource_path") {
			continue;
		}
		set(E.name, p_resource->get(E.name));
	}

	_unblock_emit_changed();
	return OK;
}

void Resource::reload_from_file() {
	const String path = get_path();
	if (!path.begins_with("res://") || path.contains("::")) {
		return;
	}
	Ref<Resource> s = ResourceLoader::load(ResourceLoader::path_remap(path), get_class(), ResourceFormatLoader::CACHE_MODE_IGNORE);
	if (s.is_null()) {
		return;
	}
	copy_from(s);
}

/* Duplication */

// Hides the session from code that may run user scripts, so that a
// duplication started there forms a session of its own.
class Resource_UserCodeGuard {
	Resource::DuplicateRemapCache *&slot;
	Resource::DuplicateRemapCache *saved;

public:
	explicit Resource_UserCodeGuard(Resource::DuplicateRemapCache *&p_slot) :
			slot(p_slot), saved(p_slot) { slot = nullptr; }
	~Resource_UserCodeGuard() { slot = saved; }
};

Ref<Resource> Resource::_duplicate(const DuplicateParams &p_params) const {
	ERR_FAIL_COND_V_MSG(p_params.local_scene && p_params.subres_mode != RESOURCE_DEEP_DUPLICATE_MAX, Ref<Resource>(),
			"Duplication for local-to-scene can't specify a deep duplicate mode.");

	List<PropertyInfo> plist;
	{
		Resource_UserCodeGuard guard(thread_duplicate_remap_cache);
		get_property_list(&plist);
	}

	Ref<Resource> r;
	{
		Resource_UserCodeGuard guard(thread_duplicate_remap_cache);
		Object *obj = ClassDB::instantiate(get_class());
		Resource *res = Object::cast_to<Resource>(obj);
		if (obj && !res) {
			memdelete(obj);
		}
		r = Ref<Resource>(res);
	}
	ERR_FAIL_COND_V(r.is_null(), Ref<Resource>());

	if (thread_duplicate_remap_cache) {
		thread_duplicate_remap_cache->insert(Ref<Resource>(const_cast<Resource *>(this)), r);
	}

	if (p_params.local_scene) {
		r->local_scene = p_params.local_scene;
	}

	{
		Resource_UserCodeGuard guard(thread_duplicate_remap_cache);
		r->set_script(get_script());
	}

	for (const PropertyInfo &E : plist) {
		if (!(E.usage & PROPERTY_USAGE_STORAGE) || E.name == "script") {
			continue;
		}
		Variant p;
		{
			Resource_UserCodeGuard guard(thread_duplicate_remap_cache);
			p = get(E.name);
		}
		Variant value = _duplicate_recursive(p, p_params, E.usage);
		{
			Resource_UserCodeGuard guard(thread_duplicate_remap_cache);
			r->set(E.name, value);
		}
	}

	return r;
}

Variant Resource::_duplicate_recursive(const Variant &p_variant, const DuplicateParams &p_params, uint32_t p_usage) const {
	if (!p_params.deep && p_variant.get_type() != Variant::OBJECT) {
		return p_variant;
	}

	switch (p_variant.get_type()) {
		case Variant::OBJECT: {
			const Ref<Resource> sr = p_variant;
			if (sr.is_null()) {
				return p_variant;
			}

			bool should_duplicate = false;
			if (p_usage & PROPERTY_USAGE_ALWAYS_DUPLICATE) {
				should_duplicate = true;
			} else if (p_usage & PROPERTY_USAGE_NEVER_DUPLICATE) {
				should_duplicate = false;
			} else if (p_params.local_scene) {
				should_duplicate = sr->is_local_to_scene();
			} else {
				switch (p_params.subres_mode) {
					case RESOURCE_DEEP_DUPLICATE_INTERNAL:
						should_duplicate = p_params.deep && sr->is_built_in();
						break;
					case RESOURCE_DEEP_DUPLICATE_ALL:
						should_duplicate = p_params.deep && !Object::cast_to<Script>(sr.ptr());
						break;
					default:
						break;
				}
			}
			if (!should_duplicate) {
				return p_variant;
			}

			if (thread_duplicate_remap_cache) {
				const Ref<Resource> *found = thread_duplicate_remap_cache->getptr(sr);
				if (found) {
					return *found;
				}
			}

			Ref<Resource> dupe;
			if (p_params.local_scene) {
				if (thread_duplicate_remap_cache) {
					dupe = sr->duplicate_for_local_scene(p_params.local_scene, *thread_duplicate_remap_cache);
				} else {
					DuplicateRemapCache local_cache;
					dupe = sr->duplicate_for_local_scene(p_params.local_scene, local_cache);
				}
			} else {
				dupe = sr->_duplicate(p_params);
			}
			if (thread_duplicate_remap_cache && dupe.is_valid()) {
				thread_duplicate_remap_cache->insert(sr, dupe);
			}
			return dupe;
		}

		case Variant::DICTIONARY: {
			const Dictionary src = p_variant;
			Dictionary dst;
			if (src.is_typed()) {
				dst.set_typed(src.get_typed_key_builtin(), src.get_typed_key_class_name(), src.get_typed_key_script(),
						src.get_typed_value_builtin(), src.get_typed_value_class_name(), src.get_typed_value_script());
			}
			for (const KeyValue<Variant, Variant> &E : src) {
				const Variant k = _duplicate_recursive(E.key, p_params);
				const Variant v = _duplicate_recursive(E.value, p_params);
				dst[k] = v;
			}
			return dst;
		}

		case Variant::ARRAY: {
			const Array src = p_variant;
			Array dst;
			if (src.is_typed()) {
				dst.set_typed(src.get_typed_builtin(), src.get_typed_class_name(), src.get_typed_script());
			}
			dst.resize(src.size());
			for (int i = 0; i < src.size(); i++) {
				dst.set(i, _duplicate_recursive(src.get(i), p_params));
			}
			return dst;
		}

		case Variant::PACKED_BYTE_ARRAY:
		case Variant::PACKED_INT32_ARRAY:
		case Variant::PACKED_INT64_ARRAY:
		case Variant::PACKED_FLOAT32_ARRAY:
		case Variant::PACKED_FLOAT64_ARRAY:
		case Variant::PACKED_STRING_ARRAY:
		case Variant::PACKED_VECTOR2_ARRAY:
		case Variant::PACKED_VECTOR3_ARRAY:
		case Variant::PACKED_COLOR_ARRAY:
		case Variant::PACKED_VECTOR4_ARRAY:
			return p_variant.duplicate(false);

		default:
			return p_variant;
	}
}

Ref<Resource> Resource::_duplicate_in_session(const DuplicateParams &p_params) const {
	DuplicateRemapCache remap_cache;
	const bool started_session = thread_duplicate_remap_cache == nullptr;
	const bool saved_needs_deallocation = thread_duplicate_remap_cache_needs_deallocation;
	if (started_session) {
		thread_duplicate_remap_cache = &remap_cache;
		thread_duplicate_remap_cache_needs_deallocation = false;
	}

	Ref<Resource> dupe = _duplicate(p_params);

	if (started_session) {
		thread_duplicate_remap_cache = nullptr;
		thread_duplicate_remap_cache_needs_deallocation = saved_needs_deallocation;
	}
	return dupe;
}

Ref<Resource> Resource::duplicate(bool p_deep) const {
	DuplicateParams params;
	params.deep = p_deep;
	params.subres_mode = RESOURCE_DEEP_DUPLICATE_INTERNAL;
	return _duplicate_in_session(params);
}

Ref<Resource> Resource::duplicate_deep(ResourceDeepDuplicateMode p_mode) const {
	// Checked as a signed value: the enum's own type is unsigned.
	const int p_deep_subresources_mode = (int)p_mode;
	ERR_FAIL_INDEX_V(p_deep_subresources_mode, RESOURCE_DEEP_DUPLICATE_MAX, Ref<Resource>());

	DuplicateParams params;
	params.deep = true;
	params.subres_mode = p_mode;
	return _duplicate_in_session(params);
}

Ref<Resource> Resource::_duplicate_deep_bind(DeepDuplicateMode p_deep_subresources_mode) const {
	return _duplicate_from_variant(true, (ResourceDeepDuplicateMode)p_deep_subresources_mode, 0);
}

Ref<Resource> Resource::duplicate_for_local_scene(Node *p_for_scene, DuplicateRemapCache &p_remap_cache) const {
	if (thread_duplicate_remap_cache && thread_duplicate_remap_cache != &p_remap_cache) {
		ERR_PRINT("Resource::duplicate_for_local_scene() called during an ongoing duplication session. This is an engine bug.");
	}

	DuplicateRemapCache *saved_cache = thread_duplicate_remap_cache;
	const bool saved_needs_deallocation = thread_duplicate_remap_cache_needs_deallocation;
	thread_duplicate_remap_cache = &p_remap_cache;
	thread_duplicate_remap_cache_needs_deallocation = false;

	DuplicateParams params;
	params.deep = true;
	params.local_scene = p_for_scene;
	Ref<Resource> dupe = _duplicate(params);

	thread_duplicate_remap_cache = saved_cache;
	thread_duplicate_remap_cache_needs_deallocation = saved_needs_deallocation;
	return dupe;
}

void Resource::_find_sub_resources(const Variant &p_variant, HashSet<Ref<Resource>> &p_resources_found) {
	switch (p_variant.get_type()) {
		case Variant::ARRAY: {
			const Array a = p_variant;
			for (int i = 0; i < a.size(); i++) {
				_find_sub_resources(a.get(i), p_resources_found);
			}
		} break;
		case Variant::DICTIONARY: {
			const Dictionary d = p_variant;
			for (const KeyValue<Variant, Variant> &E : d) {
				_find_sub_resources(E.key, p_resources_found);
				_find_sub_resources(E.value, p_resources_found);
			}
		} break;
		case Variant::OBJECT: {
			const Ref<Resource> r = p_variant;
			if (r.is_valid()) {
				p_resources_found.insert(r);
			}
		} break;
		default: {
		}
	}
}

void Resource::configure_for_local_scene(Node *p_for_scene, DuplicateRemapCache &p_remap_cache) {
	reset_local_to_scene();
	local_scene = p_for_scene;

	List<PropertyInfo> plist;
	get_property_list(&plist);
	for (const PropertyInfo &E : plist) {
		if (!(E.usage & PROPERTY_USAGE_STORAGE)) {
			continue;
		}
		HashSet<Ref<Resource>> sub_resources;
		_find_sub_resources(get(E.name), sub_resources);
		for (const Ref<Resource> &sr : sub_resources) {
			if (sr->is_local_to_scene() && !p_remap_cache.has(sr)) {
				sr->configure_for_local_scene(p_for_scene, p_remap_cache);
				p_remap_cache[sr] = sr;
			}
		}
	}
}

Ref<Resource> Resource::_duplicate_from_variant(bool p_deep, ResourceDeepDuplicateMode p_deep_subresources_mode, int p_recursion_count) const {
	if (p_recursion_count == 0) {
		if (p_deep) {
			return duplicate_deep(p_deep_subresources_mode);
		}
		return duplicate(false);
	}

	if (thread_duplicate_remap_cache) {
		const Ref<Resource> *found = thread_duplicate_remap_cache->getptr(Ref<Resource>(const_cast<Resource *>(this)));
		if (found) {
			return *found;
		}
	} else {
		thread_duplicate_remap_cache = memnew(DuplicateRemapCache);
		thread_duplicate_remap_cache_needs_deallocation = true;
	}

	DuplicateParams params;
	params.deep = p_deep;
	params.subres_mode = p_deep_subresources_mode;
	return _duplicate(params);
}

void Resource::_teardown_duplicate_from_variant() {
	// Only a session opened by container duplication is ended here; one
	// opened by duplicate() belongs to that call.
	if (thread_duplicate_remap_cache && thread_duplicate_remap_cache_needs_deallocation) {
		memdelete(thread_duplicate_remap_cache);
		thread_duplicate_remap_cache = nullptr;
	}
}

/* Script interface */

void Resource::_bind_methods() {
	ClassDB::bind_method(D_METHOD("set_path", "path"), &Resource::_set_path_bind);
	ClassDB::bind_method(D_METHOD("take_over_path", "path"), &Resource::_take_over_path_bind);
	ClassDB::bind_method(D_METHOD("get_path"), &Resource::get_path);
	ClassDB::bind_method(D_METHOD("set_path_cache", "path"), &Resource::set_path_cache);
	ClassDB::bind_method(D_METHOD("set_name", "name"), &Resource::set_name);
	ClassDB::bind_method(D_METHOD("get_name"), &Resource::get_name);
	ClassDB::bind_method(D_METHOD("get_rid"), &Resource::get_rid);
	ClassDB::bind_method(D_METHOD("set_local_to_scene", "enable"), &Resource::set_local_to_scene);
	ClassDB::bind_method(D_METHOD("is_local_to_scene"), &Resource::is_local_to_scene);
	ClassDB::bind_method(D_METHOD("setup_local_to_scene"), &Resource::setup_local_to_scene);
	ClassDB::bind_method(D_METHOD("reset_state"), &Resource::reset_state);
	ClassDB::bind_method(D_METHOD("set_id_for_path", "path", "id"), &Resource::set_id_for_path);
	ClassDB::bind_method(D_METHOD("get_id_for_path", "path"), &Resource::get_id_for_path);
	ClassDB::bind_method(D_METHOD("is_built_in"), &Resource::is_built_in);
	ClassDB::bind_static_method("Resource", D_METHOD("generate_scene_unique_id"), &Resource::generate_scene_unique_id);
	ClassDB::bind_method(D_METHOD("set_scene_unique_id", "id"), &Resource::set_scene_unique_id);
	ClassDB::bind_method(D_METHOD("get_scene_unique_id"), &Resource::get_scene_unique_id);
	ClassDB::bind_method(D_METHOD("emit_changed"), &Resource::emit_changed);
	ClassDB::bind_method(D_METHOD("duplicate", "deep"), &Resource::duplicate, DEFVAL(false));
	ClassDB::bind_method(D_METHOD("duplicate_deep", "deep_subresources_mode"), &Resource::_duplicate_deep_bind, DEFVAL(DEEP_DUPLICATE_INTERNAL));

	BIND_ENUM_CONSTANT(DEEP_DUPLICATE_NONE);
	BIND_ENUM_CONSTANT(DEEP_DUPLICATE_INTERNAL);
	BIND_ENUM_CONSTANT(DEEP_DUPLICATE_ALL);

	GDVIRTUAL_BIND(_setup_local_to_scene);
	GDVIRTUAL_BIND(_get_rid);
	GDVIRTUAL_BIND(_reset_state);
	GDVIRTUAL_BIND(_set_path_cache, "path");

	ADD_SIGNAL(MethodInfo("changed"));
	ADD_SIGNAL(MethodInfo("setup_local_to_scene_requested"));

	ADD_GROUP("Resource", "resource_");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "resource_local_to_scene"), "set_local_to_scene", "is_local_to_scene");
	ADD_PROPERTY(PropertyInfo(Variant::STRING, "resource_path", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_EDITOR), "set_path", "get_path");
	ADD_PROPERTY(PropertyInfo(Variant::STRING, "resource_name"), "set_name", "get_name");
	ADD_PROPERTY(PropertyInfo(Variant::STRING, "resource_scene_unique_id", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NONE), "set_scene_unique_id", "get_scene_unique_id");
}

Resource::Resource() {
	_define_ancestry(AncestralClass::RESOURCE);
}

Resource::~Resource() {
	if (!ResourceCache::alive) {
		return;
	}
	// The path is read under the lock: a lookup on another thread that finds
	// this resource dying clears it.
	MutexLock lock(ResourceCache::lock);
	if (translation_remapped) {
		ResourceCache::translation_remapped.erase(this);
	}
	if (!path_cache.is_empty()) {
		Resource **entry = ResourceCache::resources.getptr(path_cache);
		if (entry && *entry == this) {
			ResourceCache::resources.erase(path_cache);
		}
	}
}

/* ResourceCache */

Mutex ResourceCache::lock;
HashMap<String, Resource *> ResourceCache::resources;
HashSet<Resource *> ResourceCache::translation_remapped;
HashMap<String, HashMap<String, String>> ResourceCache::resource_path_cache;
RWLock ResourceCache::path_cache_lock;
bool ResourceCache::alive = true;

namespace {

// Destroyed before the cache's own statics above: a resource that outlives
// them (held by another static) then leaves the gone map alone.
struct ResourceCacheLifetime {
	~ResourceCacheLifetime() { ResourceCache::alive = false; }
} resource_cache_lifetime;

} // namespace

Ref<Resource> ResourceCache::_get_ref_locked(const String &p_path) {
	Resource **entry = resources.getptr(p_path);
	if (!entry) {
		return Ref<Resource>();
	}
	Resource *res = *entry;
	Ref<Resource> ref;
	if (res->get_reference_count() > 0) {
		ref = Ref<Resource>(res);
	}
	if (ref.is_null()) {
		// The resource is being destroyed: it no longer owns the path.
		res->path_cache = String();
		resources.erase(p_path);
	}
	return ref;
}

bool ResourceCache::has(const String &p_path) {
	MutexLock mutex_lock(lock);
	Resource **entry = resources.getptr(p_path);
	if (!entry) {
		return false;
	}
	if ((*entry)->get_reference_count() == 0) {
		(*entry)->path_cache = String();
		resources.erase(p_path);
		return false;
	}
	return true;
}

Ref<Resource> ResourceCache::get_ref(const String &p_path) {
	MutexLock mutex_lock(lock);
	return _get_ref_locked(p_path);
}

void ResourceCache::get_cached_resources(List<Ref<Resource>> *p_resources) {
	MutexLock mutex_lock(lock);
	LocalVector<String> dying;
	for (KeyValue<String, Resource *> &E : resources) {
		Ref<Resource> ref;
		if (E.value->get_reference_count() > 0) {
			ref = Ref<Resource>(E.value);
		}
		if (ref.is_valid()) {
			p_resources->push_back(ref);
		} else {
			dying.push_back(E.key);
		}
	}
	for (const String &path : dying) {
		Resource **entry = resources.getptr(path);
		if (entry) {
			(*entry)->path_cache = String();
			resources.erase(path);
		}
	}
}

int ResourceCache::get_cached_resource_count() {
	MutexLock mutex_lock(lock);
	return resources.size();
}

void ResourceCache::clear() {
	if (!resources.is_empty()) {
		if (is_print_verbose_enabled()) {
			ERR_PRINT(vformat("%d resources still in use at exit.", resources.size()));
			for (const KeyValue<String, Resource *> &E : resources) {
				print_line(vformat("Resource still in use: %s (%s)", E.key, E.value->get_class()));
			}
		} else {
			ERR_PRINT(vformat("%d resources still in use at exit (run with --verbose for details).", resources.size()));
		}
	}
	resources.clear();
	translation_remapped.clear();
}

void ResourceCache::get_translation_remapped(List<Ref<Resource>> *r_resources) {
	MutexLock guard(ResourceCache::lock);
	for (Resource *r : translation_remapped) {
		Ref<Resource> ref(r);
		if (ref.is_valid()) {
			r_resources->push_back(ref);
		}
	}
}
