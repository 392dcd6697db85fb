#include "main/main_doctool.h"
#include "main/main.h"
#include "main/main_doc_tools.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/io/dir_access.h"
#include "core/io/resource_loader.h"
#include "core/object/script_language.h"
#include "core/string/print_string.h"

// The classes that a module or a platform documents in a folder of its own,
// relative to the source root, sorted by class name. A module that documents
// classes adds its rows here when it is built in.
struct DocDataClassPath {
	const char *name;
	const char *path;
};
static const DocDataClassPath _doc_data_class_paths[] = {
	{ nullptr, nullptr },
};

int main_generate_class_reference(const MainDocToolOptions &p_options) {
	Engine::get_singleton()->set_editor_hint(true);
	// The documentation translations of a locale other than English load
	// here once the editor's translations exist.

	const String doc_tool_path = p_options.path;
	{
		Ref<DirAccess> da = DirAccess::open(doc_tool_path);
		ERR_FAIL_COND_V_MSG(da.is_null(), 1, "Argument supplied to --doctool must be a valid directory path.");
		if (p_options.implicit_path) {
			ERR_FAIL_COND_V_MSG(!da->dir_exists("doc"), 1, "--doctool must be run from the Vorel repository's root folder, or specify a path that points there.");
		}
	}

	GLOBAL_DEF("dotnet/project/assembly_name", "");
	GLOBAL_DEF("dotnet/project/solution_directory", "");
	GLOBAL_DEF(PropertyInfo(Variant::INT, "dotnet/project/assembly_reload_attempts", PROPERTY_HINT_RANGE, "1,16,1,or_greater"), 3);

	MainDocTools doc;
	doc.generate(p_options.flags);

	MainDocTools docsrc;
	HashMap<String, String> doc_data_classes;
	Vector<String> checked_paths;
	print_line("Loading docs...");

	const bool extension_classes_only = p_options.flags & MainDocToolOptions::FLAG_EXTENSION_CLASSES_ONLY;
	if (!extension_classes_only) {
		for (const DocDataClassPath &entry : _doc_data_class_paths) {
			if (!entry.name) {
				continue;
			}
			String path = String::utf8(entry.path);
			if (path.is_relative_path()) {
				path = doc_tool_path.path_join(path);
			}
			doc_data_classes[String::utf8(entry.name)] = path;
			if (!checked_paths.has(path)) {
				checked_paths.push_back(path);
				Error err = DirAccess::make_dir_recursive_absolute(path);
				ERR_FAIL_COND_V_MSG(err != OK, 1, "Error: Can't create directory: " + path + ": " + itos(err));
				print_line("Loading docs from: " + path);
				err = docsrc.load_classes(path);
				ERR_FAIL_COND_V_MSG(err != OK, 1, "Error loading docs from: " + path + ": " + itos(err));
			}
		}
	}

	const String index_path = doc_tool_path.path_join(extension_classes_only ? "doc_classes" : "doc/classes");
	{
		Error err = DirAccess::make_dir_recursive_absolute(index_path);
		ERR_FAIL_COND_V_MSG(err != OK, 1, "Error: Can't create index directory: " + index_path + ": " + itos(err));
		print_line("Loading classes from: " + index_path);
		err = docsrc.load_classes(index_path);
		ERR_FAIL_COND_V_MSG(err != OK, 1, "Error loading classes from: " + index_path + ": " + itos(err));
		checked_paths.push_back(index_path);
	}

	print_line("Merging docs...");
	doc.merge_from(docsrc);

	for (const String &path : checked_paths) {
		print_line("Erasing old docs at: " + path);
		const Error err = MainDocTools::erase_classes(path);
		ERR_FAIL_COND_V_MSG(err != OK, 1, "Error erasing old docs at: " + path + ": " + itos(err));
	}

	print_line("Generating new docs...");
	{
		const Error err = doc.save_classes(index_path, doc_data_classes, !extension_classes_only);
		ERR_FAIL_COND_V_MSG(err != OK, 1, "Error saving new docs:" + itos(err));
	}

	print_line("Deleting docs cache...");
	// The editor help's cache file is deleted here once the editor help exists.
	return 0;
}

int main_generate_script_docs(const MainDocToolOptions &p_options) {
	const Vector<String> paths = get_files_with_extension(p_options.vlscript_source, "vl");
	ERR_FAIL_COND_V_MSG(paths.is_empty(), 1, "Couldn't find any VLScript files under the given directory: " + p_options.vlscript_source);

	MainDocTools docs;
	for (const String &path : paths) {
		const Ref<Script> vlscript = ResourceLoader::load(path);
		if (vlscript.is_null()) {
			// A file that does not load as a script adds nothing.
			continue;
		}
		for (const DocData::ClassDoc &class_doc : vlscript->get_documentation()) {
			docs.add_doc(class_doc);
		}
	}

	const String doc_path = p_options.implicit_path ? String("./docs") : p_options.path;
	Error err = DirAccess::make_dir_recursive_absolute(doc_path);
	ERR_FAIL_COND_V_MSG(err != OK, 1, "Error: Can't create VLScript docs directory: " + doc_path + ": " + itos(err));

	err = docs.save_classes(doc_path, HashMap<String, String>(), false);
	ERR_FAIL_COND_V_MSG(err != OK, 1, "Error saving VLScript docs:" + itos(err));
	return 0;
}
