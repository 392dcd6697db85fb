#include "core/io/resource_importer.h"

#include "core/object/class_db.h"

void ResourceImporter::get_build_dependencies(const String &p_path, HashSet<String> *r_build_dependencies) {
	// Only a script or extension override adds dependencies; none can be
	// declared yet, so the lookup settles on absent.
	if (build_dependencies_lookup == BuildDependenciesLookup::UNRESOLVED) {
		build_dependencies_lookup = BuildDependenciesLookup::ABSENT;
	}
}

void ResourceImporter::_bind_methods() {
	BIND_ENUM_CONSTANT(IMPORT_ORDER_DEFAULT);
	BIND_ENUM_CONSTANT(IMPORT_ORDER_SCENE);
}
