#include "core/io/resource_importer.h"

#include "core/object/class_db.h"

void ResourceImporter::get_build_dependencies(const String &p_path, HashSet<String> *r_build_dependencies) {
	ERR_FAIL_NULL(r_build_dependencies);

	Vector<String> ret;
	if (GDVIRTUAL_CALL(_get_build_dependencies, p_path, ret)) {
		for (int i = 0; i < ret.size(); i++) {
			r_build_dependencies->insert(ret[i]);
		}
	}
}

void ResourceImporter::_bind_methods() {
	BIND_ENUM_CONSTANT(IMPORT_ORDER_DEFAULT);
	BIND_ENUM_CONSTANT(IMPORT_ORDER_SCENE);

	GDVIRTUAL_BIND(_get_build_dependencies, "path");
}
