#pragma once

// Earlier signature hashes of engine methods that the class database has no
// compatibility bind for, mapped to the current hash per class and method.

#include "core/string/string_name.h"
#include "core/templates/hash_map.h"
#include "core/templates/local_vector.h"

class Array;

class VLExtensionSpecialCompatHashes {
public:
	struct Mapping {
		StringName method;
		uint32_t legacy_hash = 0;
		uint32_t current_hash = 0;
	};

private:
	static HashMap<StringName, LocalVector<Mapping>> mappings;

public:
	static void initialize();
	static void finalize();

	static bool lookup_current_hash(const StringName &p_class, const StringName &p_method, uint32_t p_legacy_hash, uint32_t *r_current_hash);
	static bool get_legacy_hashes(const StringName &p_class, const StringName &p_method, Array &r_hashes, bool p_check_valid = true);
};
