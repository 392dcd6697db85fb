#include "core/extension/vlextension_special_compat_hashes.h"

#include "core/object/class_db.h"
#include "core/variant/array.h"

HashMap<StringName, LocalVector<VLExtensionSpecialCompatHashes::Mapping>> VLExtensionSpecialCompatHashes::mappings;

void VLExtensionSpecialCompatHashes::initialize() {
	// Rows are (method, legacy hash, current hash), per class in declared order.
	mappings.insert("AESContext", {
										  { "start", 3167574919u, 3122411423u },
								  });
	mappings.insert("AnimationPlayer", {
											   { "play", 3697947785u, 3118260607u },
											   { "play", 2221377757u, 3118260607u },
									   });
	mappings.insert("AStar2D", {
									   { "connect_points", 3785370599u, 3710494224u },
									   { "disconnect_points", 3785370599u, 3710494224u },
							   });
	mappings.insert("Node", {
									{ "add_child", 3070154285u, 3863233950u },
							});
}

void VLExtensionSpecialCompatHashes::finalize() {
	mappings.clear();
}

bool VLExtensionSpecialCompatHashes::lookup_current_hash(const StringName &p_class, const StringName &p_method, uint32_t p_legacy_hash, uint32_t *r_current_hash) {
	const LocalVector<Mapping> *methods = mappings.getptr(p_class);
	if (!methods) {
		return false;
	}
	for (const Mapping &mapping : *methods) {
		if (mapping.method == p_method && mapping.legacy_hash == p_legacy_hash) {
			*r_current_hash = mapping.current_hash;
			return true;
		}
	}
	return false;
}

bool VLExtensionSpecialCompatHashes::get_legacy_hashes(const StringName &p_class, const StringName &p_method, Array &r_hashes, bool p_check_valid) {
	const LocalVector<Mapping> *methods = mappings.getptr(p_class);
	if (!methods) {
		return false;
	}
	bool found = false;
	for (const Mapping &mapping : *methods) {
		if (mapping.method != p_method) {
			continue;
		}
		if (p_check_valid && !ClassDB::get_method_with_compatibility(p_class, p_method, mapping.current_hash)) {
			WARN_PRINT(vformat("Compatibility hash %d for %s::%s() mapped to non-existent hash %d in vlextension_special_compat_hashes.", int64_t(mapping.legacy_hash), p_class, p_method, int64_t(mapping.current_hash)));
			continue;
		}
		r_hashes.push_back(int64_t(mapping.legacy_hash));
		found = true;
	}
	return found;
}
