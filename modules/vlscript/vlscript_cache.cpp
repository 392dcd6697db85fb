#include "modules/vlscript/vlscript_cache.h"

#include "modules/vlscript/vlscript.h"
#include "modules/vlscript/vlscript_compiler.h"
#include "modules/vlscript/vlscript_parser.h"
#include "modules/vlscript/vlscript_parser_seams.h"

#include "core/error/error_macros.h"
#include "core/io/file_access.h"
#include "core/io/resource_loader.h"
#include "core/object/worker_thread_pool.h"
#include "core/templates/hashfuncs.h"

#include <optional>

int vlscript_tab_size() {
	// No editor settings in this program.
	return 4;
}

static Ref<VLScriptParserRef> _no_cache_get_parser(const String &p_path, int p_status, Error &r_error, const String &p_owner) {
	r_error = ERR_UNAVAILABLE;
	return Ref<VLScriptParserRef>();
}

VLScriptCacheGetParserFunc vlscript_cache_get_parser_func = _no_cache_get_parser;
VLScriptCacheRemoveFunc vlscript_cache_remove_parser_entry_func = nullptr;
VLScriptAnalyzerHooks vlscript_analyzer_hooks;

Ref<VLScriptParserRef> vlscript_cache_get_parser(const String &p_path, int p_status, Error &r_error, const String &p_owner) {
	return vlscript_cache_get_parser_func(p_path, p_status, r_error, p_owner);
}

String vlscript_cache_get_source_code(const String &p_path) {
	return VLScriptCache::get_source_code(p_path);
}

Vector<uint8_t> vlscript_cache_get_binary_tokens(const String &p_path) {
	return VLScriptCache::get_binary_tokens(p_path);
}

VLScriptParser *VLScriptParserRef::get_parser() {
	if (parser == nullptr) {
		parser = memnew(VLScriptParser);
	}
	return parser;
}

VLScriptAnalyzer *VLScriptParserRef::get_analyzer() {
	if (analyzer == nullptr && vlscript_analyzer_hooks.create != nullptr) {
		analyzer = vlscript_analyzer_hooks.create(get_parser());
	}
	return analyzer;
}

static Error _run_analyzer_step(VLScriptAnalyzer *p_analyzer, Error (*p_step)(VLScriptAnalyzer *)) {
	if (p_analyzer == nullptr || p_step == nullptr) {
		return ERR_UNAVAILABLE;
	}
	return p_step(p_analyzer);
}

Error VLScriptParserRef::raise_status(Status p_new_status) {
	ERR_FAIL_COND_V(clearing, ERR_BUG);
	ERR_FAIL_COND_V(parser == nullptr && status != EMPTY, ERR_BUG);

	while (result == OK && p_new_status > status) {
		switch (status) {
			case EMPTY: {
				// Calling parse will clear the parser, which can destruct another parser ref.
				status = PARSED;
				get_parser()->clear();
				String remapped_path = ResourceLoader::path_remap(path);
				if (remapped_path.get_extension().to_lower() == "vlc") {
					Vector<uint8_t> tokens = vlscript_cache_get_binary_tokens(remapped_path);
					source_hash = hash_djb2_buffer(tokens.ptr(), tokens.size());
					result = get_parser()->parse_binary(tokens, path);
				} else {
					String source = vlscript_cache_get_source_code(remapped_path);
					source_hash = source.hash();
					result = get_parser()->parse(source, path, false);
				}
			} break;
			case PARSED: {
				status = INHERITANCE_RESOLVED;
				result = _run_analyzer_step(get_analyzer(), vlscript_analyzer_hooks.resolve_inheritance);
			} break;
			case INHERITANCE_RESOLVED: {
				status = INTERFACE_RESOLVED;
				result = _run_analyzer_step(get_analyzer(), vlscript_analyzer_hooks.resolve_interface);
			} break;
			case INTERFACE_RESOLVED: {
				status = BODY_RESOLVED;
				result = _run_analyzer_step(get_analyzer(), vlscript_analyzer_hooks.resolve_body);
			} break;
			case BODY_RESOLVED: {
				return result;
			} break;
		}
	}

	return result;
}

void VLScriptParserRef::clear() {
	if (clearing) {
		return;
	}
	clearing = true;

	VLScriptParser *lparser = parser;
	VLScriptAnalyzer *lanalyzer = analyzer;

	parser = nullptr;
	analyzer = nullptr;
	status = EMPTY;
	result = OK;
	source_hash = 0;

	clearing = false;

	if (lanalyzer != nullptr && vlscript_analyzer_hooks.destroy != nullptr) {
		vlscript_analyzer_hooks.destroy(lanalyzer);
	}
	if (lparser != nullptr) {
		memdelete(lparser);
	}
}

VLScriptParserRef::~VLScriptParserRef() {
	clear();

	if (!detached && vlscript_cache_remove_parser_entry_func != nullptr) {
		vlscript_cache_remove_parser_entry_func(path);
	}
}

/* Script cache */

VLScriptCache *VLScriptCache::singleton = nullptr;

static BinaryMutex cache_mutex;
static thread_local uint32_t cache_lock_count = 0;
static thread_local std::optional<MutexLock<BinaryMutex>> cache_guard;

VLScriptCacheLock::VLScriptCacheLock() {
	if (cache_lock_count++ == 0) {
		cache_guard.emplace(cache_mutex);
	}
}

VLScriptCacheLock::~VLScriptCacheLock() {
	if (--cache_lock_count == 0) {
		cache_guard.reset();
	}
}

const MutexLock<BinaryMutex> &VLScriptCacheLock::get_held_guard() {
	CRASH_COND(!cache_guard.has_value());
	return *cache_guard;
}

bool VLScriptCacheLock::is_held() {
	return cache_lock_count > 0;
}

static Ref<VLScriptParserRef> _cache_get_parser(const String &p_path, int p_status, Error &r_error, const String &p_owner) {
	return VLScriptCache::get_parser(p_path, (VLScriptParserRef::Status)p_status, r_error, p_owner);
}

static void _cache_remove_parser_entry(const String &p_path) {
	VLScriptCacheLock lock;
	VLScriptCache *cache = VLScriptCache::get_singleton();
	if (cache) {
		cache->_erase_parser_entry(p_path);
	}
}

void VLScriptCache::_erase_parser_entry(const String &p_path) {
	if (!cleared) {
		parsers.erase(p_path);
	}
}

void VLScriptCache::_record_dependency(const String &p_path, const String &p_owner, bool p_inverse) {
	if (p_owner.is_empty() || p_owner == p_path) {
		return;
	}
	singleton->dependencies[p_owner].insert(p_path);
	if (p_inverse) {
		singleton->inverse_dependencies[p_path].insert(p_owner);
	}
}

Ref<VLScriptParserRef> VLScriptCache::get_parser(const String &p_path, VLScriptParserRef::Status p_status, Error &r_error, const String &p_owner) {
	VLScriptCacheLock lock;
	Ref<VLScriptParserRef> ref;
	if (singleton == nullptr) {
		r_error = ERR_UNAVAILABLE;
		return ref;
	}
	_record_dependency(p_path, p_owner, true);
	if (singleton->parsers.has(p_path)) {
		ref.reference_ptr(singleton->parsers[p_path]);
		if (ref.is_null()) {
			// The reference is being destroyed.
			r_error = ERR_INVALID_DATA;
			return ref;
		}
	} else {
		String remapped_path = ResourceLoader::path_remap(p_path);
		if (!FileAccess::exists(remapped_path)) {
			r_error = ERR_FILE_NOT_FOUND;
			return ref;
		}
		ref.instantiate();
		ref->set_path(p_path);
		singleton->parsers[p_path] = ref.ptr();
	}
	r_error = ref->raise_status(p_status);
	return ref;
}

bool VLScriptCache::has_parser(const String &p_path) {
	VLScriptCacheLock lock;
	return singleton != nullptr && singleton->parsers.has(p_path);
}

void VLScriptCache::remove_parser(const String &p_path) {
	VLScriptCacheLock lock;
	if (singleton == nullptr) {
		return;
	}
	HashMap<String, VLScriptParserRef *>::Iterator E = singleton->parsers.find(p_path);
	if (E) {
		// The reference lives on while an analyzer holds it; keep its id to clear it later.
		E->value->set_detached(true);
		singleton->abandoned_parsers[p_path].push_back(E->value->get_instance_id());
	}
	singleton->parsers.erase(p_path);

	// Every parse that asked for this one is dropped too.
	HashSet<String> owners;
	if (HashMap<String, HashSet<String>>::Iterator F = singleton->inverse_dependencies.find(p_path)) {
		owners = F->value;
		singleton->inverse_dependencies.remove(F);
	}
	for (const String &owner : owners) {
		remove_parser(owner);
	}
}

String VLScriptCache::get_source_code(const String &p_path) {
	Vector<uint8_t> source_file;
	Error err;
	Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::READ, &err);
	ERR_FAIL_COND_V(err, "");

	uint64_t len = f->get_length();
	source_file.resize(len + 1);
	uint64_t r = f->get_buffer(source_file.ptrw(), len);
	f.unref();
	ERR_FAIL_COND_V(r != len, "");
	source_file.write[len] = 0;

	String source;
	if (source.append_utf8((const char *)source_file.ptr(), len) != OK) {
		ERR_FAIL_V_MSG("", "Script '" + p_path + "' contains invalid unicode (UTF-8), so it was not loaded. Please ensure that scripts are saved in valid UTF-8 unicode.");
	}
	return source;
}

Vector<uint8_t> VLScriptCache::get_binary_tokens(const String &p_path) {
	Vector<uint8_t> buffer;
	Error err = OK;
	Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::READ, &err);
	ERR_FAIL_COND_V_MSG(err != OK, buffer, "Failed to open binary VLScript file '" + p_path + "'.");

	uint64_t len = f->get_length();
	buffer.resize(len);
	uint64_t read = f->get_buffer(buffer.ptrw(), buffer.size());
	ERR_FAIL_COND_V_MSG(read != len, Vector<uint8_t>(), "Failed to read binary VLScript file '" + p_path + "'.");
	return buffer;
}

Ref<VLScript> VLScriptCache::get_shallow_script(const String &p_path, Error &r_error, const String &p_owner) {
	VLScriptCacheLock lock;
	if (singleton == nullptr) {
		r_error = ERR_UNAVAILABLE;
		return Ref<VLScript>();
	}
	_record_dependency(p_path, p_owner, false);
	if (singleton->full_scripts.has(p_path)) {
		return singleton->full_scripts[p_path];
	}
	if (singleton->shallow_scripts.has(p_path)) {
		return singleton->shallow_scripts[p_path];
	}

	const String remapped_path = ResourceLoader::path_remap(p_path);

	Ref<VLScript> script;
	script.instantiate();
	script->set_path_cache(p_path);
	if (remapped_path.get_extension().to_lower() == "vlc") {
		Vector<uint8_t> buffer = get_binary_tokens(remapped_path);
		if (buffer.is_empty()) {
			r_error = ERR_FILE_CANT_READ;
		}
		script->set_binary_tokens_source(buffer);
	} else {
		r_error = script->load_source_code(remapped_path);
	}
	if (r_error) {
		return Ref<VLScript>();
	}

	Ref<VLScriptParserRef> parser_ref = get_parser(p_path, VLScriptParserRef::PARSED, r_error);
	if (r_error == OK) {
		VLScriptCompiler::make_scripts(script.ptr(), parser_ref->get_parser()->get_tree(), true);
	}

	singleton->shallow_scripts[p_path] = script;
	return script;
}

Ref<VLScript> VLScriptCache::get_full_script(const String &p_path, Error &r_error, const String &p_owner, bool p_update_from_disk) {
	VLScriptCacheLock lock;
	if (singleton == nullptr) {
		r_error = ERR_UNAVAILABLE;
		return Ref<VLScript>();
	}
	_record_dependency(p_path, p_owner, false);
	r_error = OK;

	Ref<VLScript> script;
	if (singleton->full_scripts.has(p_path)) {
		script = singleton->full_scripts[p_path];
		if (!p_update_from_disk) {
			return script;
		}
	}

	if (script.is_null()) {
		script = get_shallow_script(p_path, r_error);
		if (script.is_null()) {
			return script;
		}
		// A parse error of the shallow script shows again when compiling.
		r_error = OK;
	}

	const String remapped_path = ResourceLoader::path_remap(p_path);
	bool compile = true;
	if (p_update_from_disk) {
		if (remapped_path.get_extension().to_lower() == "vlc") {
			Vector<uint8_t> buffer = get_binary_tokens(remapped_path);
			if (buffer.is_empty()) {
				r_error = ERR_FILE_CANT_READ;
				compile = false;
			} else {
				script->set_binary_tokens_source(buffer);
			}
		} else {
			r_error = script->load_source_code(remapped_path);
			compile = r_error == OK;
		}
	}

	if (compile) {
		// The pool may hand the cache to other threads while this one waits for it.
		const uint32_t zone = WorkerThreadPool::thread_enter_unlock_allowance_zone(VLScriptCacheLock::get_held_guard());
		r_error = script->reload(true);
		WorkerThreadPool::thread_exit_unlock_allowance_zone(zone);
	}

	singleton->full_scripts[p_path] = script;
	singleton->shallow_scripts.erase(p_path);

	// Clear the path cache so that set_path can claim the resource-cache entry.
	script->set_path_cache(String());
	script->set_path(p_path, true);

	return script;
}

Ref<VLScript> VLScriptCache::get_cached_script(const String &p_path) {
	VLScriptCacheLock lock;
	if (singleton == nullptr) {
		return Ref<VLScript>();
	}
	if (singleton->full_scripts.has(p_path)) {
		return singleton->full_scripts[p_path];
	}
	if (singleton->shallow_scripts.has(p_path)) {
		return singleton->shallow_scripts[p_path];
	}
	return Ref<VLScript>();
}

Error VLScriptCache::finish_compiling(const String &p_owner) {
	VLScriptCacheLock lock;
	if (singleton == nullptr) {
		return ERR_UNAVAILABLE;
	}

	// Mark this as compiled.
	Ref<VLScript> script = get_cached_script(p_owner);
	singleton->full_scripts[p_owner] = script;
	singleton->shallow_scripts.erase(p_owner);

	HashSet<String> depends = singleton->dependencies[p_owner];

	Error err = OK;
	for (const String &E : depends) {
		Error this_err = OK;
		// No need to save the script. We assume it's already referenced in the owner.
		get_full_script(E, this_err);
		if (this_err != OK) {
			err = this_err;
		}
	}

	singleton->dependencies.erase(p_owner);
	return err;
}

void VLScriptCache::move_script(const String &p_from, const String &p_to) {
	if (singleton == nullptr || p_from == p_to || p_from.is_empty()) {
		return;
	}
	VLScriptCacheLock lock;
	if (singleton == nullptr || singleton->cleared) {
		return;
	}
	remove_parser(p_from);

	if (singleton->shallow_scripts.has(p_from)) {
		singleton->shallow_scripts[p_to] = singleton->shallow_scripts[p_from];
		singleton->shallow_scripts.erase(p_from);
	}
	if (singleton->full_scripts.has(p_from)) {
		singleton->full_scripts[p_to] = singleton->full_scripts[p_from];
		singleton->full_scripts.erase(p_from);
	}
}

void VLScriptCache::remove_script(const String &p_path) {
	if (singleton == nullptr) {
		return;
	}
	VLScriptCacheLock lock;
	if (singleton == nullptr || singleton->cleared) {
		return;
	}

	if (HashMap<String, Vector<ObjectID>>::Iterator E = singleton->abandoned_parsers.find(p_path)) {
		for (ObjectID parser_ref_id : E->value) {
			Ref<VLScriptParserRef> parser_ref;
			parser_ref.reference_ptr(Object::cast_to<VLScriptParserRef>(ObjectDB::get_instance(parser_ref_id)));
			if (parser_ref.is_valid()) {
				parser_ref->clear();
			}
		}
		singleton->abandoned_parsers.remove(E);
	}

	if (singleton->parsers.has(p_path)) {
		singleton->parsers[p_path]->clear();
	}
	remove_parser(p_path);

	singleton->dependencies.erase(p_path);
	singleton->shallow_scripts.erase(p_path);
	singleton->full_scripts.erase(p_path);
}

void VLScriptCache::add_static_script(const Ref<VLScript> &p_script) {
	ERR_FAIL_COND_MSG(p_script.is_null(), "Trying to cache empty script as static.");
	ERR_FAIL_COND_MSG(!p_script->is_valid(), "Trying to cache non-compiled script as static.");
	VLScriptCacheLock lock;
	if (singleton) {
		singleton->static_scripts[p_script->get_fully_qualified_name()] = p_script;
	}
}

void VLScriptCache::remove_static_script(const String &p_fqcn) {
	VLScriptCacheLock lock;
	if (singleton) {
		singleton->static_scripts.erase(p_fqcn);
	}
}

void VLScriptCache::clear() {
	if (singleton == nullptr) {
		return;
	}
	VLScriptCacheLock lock;
	if (singleton->cleared) {
		return;
	}
	singleton->cleared = true;

	singleton->inverse_dependencies.clear();

	for (const KeyValue<String, Vector<ObjectID>> &KV : singleton->abandoned_parsers) {
		for (ObjectID parser_ref_id : KV.value) {
			Ref<VLScriptParserRef> parser_ref;
			parser_ref.reference_ptr(Object::cast_to<VLScriptParserRef>(ObjectDB::get_instance(parser_ref_id)));
			if (parser_ref.is_valid()) {
				parser_ref->clear();
			}
		}
	}
	singleton->abandoned_parsers.clear();

	RBSet<Ref<VLScriptParserRef>> parser_map_refs;
	for (KeyValue<String, VLScriptParserRef *> &E : singleton->parsers) {
		Ref<VLScriptParserRef> ref;
		ref.reference_ptr(E.value);
		if (ref.is_valid()) {
			parser_map_refs.insert(ref);
		}
	}
	singleton->parsers.clear();

	for (const Ref<VLScriptParserRef> &E : parser_map_refs) {
		E->set_detached(true);
		E->clear();
	}
	parser_map_refs.clear();

	singleton->shallow_scripts.clear();
	singleton->full_scripts.clear();
	singleton->static_scripts.clear();
}

VLScriptCache::VLScriptCache() {
	singleton = this;
	vlscript_cache_get_parser_func = _cache_get_parser;
	vlscript_cache_remove_parser_entry_func = _cache_remove_parser_entry;
}

VLScriptCache::~VLScriptCache() {
	if (!cleared) {
		clear();
	}
	VLScriptCacheLock lock;
	vlscript_cache_get_parser_func = _no_cache_get_parser;
	vlscript_cache_remove_parser_entry_func = nullptr;
	singleton = nullptr;
}
