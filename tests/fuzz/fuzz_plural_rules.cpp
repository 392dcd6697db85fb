// Plural rules: PluralRules::parse on the input's text, then evaluation.

#include "tests/fuzz/fuzz_common.h"

#include "core/string/plural_rules.h"

FUZZ_SETUP_HOOK

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	PluralRules *rules = PluralRules::parse(String::utf8(reinterpret_cast<const char *>(p_data), int(p_size)));
	if (rules) {
		const int samples[] = { 0, 1, 2, 3, 5, 11, 21, 101, 1000001, -1, INT32_MAX, INT32_MIN };
		for (int n : samples) {
			rules->evaluate(n);
		}
		memdelete(rules);
	}
	return 0;
}
