#include "modules/vlscript/register_types.h"

#include "modules/vlscript/vlscript.h"
#include "modules/vlscript/vlscript_analyzer.h"
#include "modules/vlscript/vlscript_cache.h"
#include "modules/vlscript/vlscript_parser.h"
#include "modules/vlscript/vlscript_resource_format.h"
#include "modules/vlscript/vlscript_utility_functions.h"

#include "core/object/class_db.h"

static VLScriptLanguage *script_language_vl = nullptr;
static Ref<ResourceFormatLoaderVLScript> resource_loader_vl;
static Ref<ResourceFormatSaverVLScript> resource_saver_vl;
static VLScriptCache *vlscript_cache = nullptr;

void initialize_vlscript_module(ModuleInitializationLevel p_level) {
	if (p_level != MODULE_INITIALIZATION_LEVEL_SERVERS) {
		return;
	}
	GDREGISTER_CLASS(VLScript);
	GDREGISTER_INTERNAL_CLASS(VLScriptNativeClass);

	script_language_vl = memnew(VLScriptLanguage);
	ScriptServer::register_language(script_language_vl);

	resource_loader_vl.instantiate();
	ResourceLoader::add_resource_format_loader(resource_loader_vl);

	resource_saver_vl.instantiate();
	ResourceSaver::add_resource_format_saver(resource_saver_vl);

	vlscript_cache = memnew(VLScriptCache);
	// Cached parses run the analyzer's steps through these.
	VLScriptAnalyzer::install_hooks();

	VLScriptUtilityFunctions::register_functions();
}

void uninitialize_vlscript_module(ModuleInitializationLevel p_level) {
	if (p_level != MODULE_INITIALIZATION_LEVEL_SERVERS) {
		return;
	}
	ScriptServer::unregister_language(script_language_vl);

	if (vlscript_cache) {
		memdelete(vlscript_cache);
		vlscript_cache = nullptr;
	}

	if (script_language_vl) {
		memdelete(script_language_vl);
		script_language_vl = nullptr;
	}

	ResourceLoader::remove_resource_format_loader(resource_loader_vl);
	resource_loader_vl.unref();

	ResourceSaver::remove_resource_format_saver(resource_saver_vl);
	resource_saver_vl.unref();

	VLScriptParser::cleanup();
	VLScriptUtilityFunctions::unregister_functions();
}
