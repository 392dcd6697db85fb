// Bytes as a debugger message's data: one value in the binary encoding, read
// as the remote scene tree and as an inspected object, then sent back out.

#include "tests/fuzz/fuzz_common.h"

#include "core/io/marshalls.h"
#include "scene/debugger/scene_debugger.h"

FUZZ_SETUP_HOOK

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	if (p_size > (1 << 20)) {
		return 0;
	}
	Variant value;
	// Objects arrive as ids, as the debugger peer decodes them.
	if (decode_variant(value, p_data, int(p_size), nullptr, false) != OK || value.get_type() != Variant::ARRAY) {
		return 0;
	}
	const Array arr = value;

	SceneDebuggerTree tree;
	tree.deserialize(arr);
	Array tree_out;
	tree.serialize(tree_out);
	FUZZ_CHECK(tree_out.size() == int(tree.nodes.size()) * 6);

	SceneDebuggerObject obj;
	obj.deserialize(arr);
	Array obj_out;
	obj.serialize(obj_out);
	FUZZ_CHECK(obj_out.size() == 3);
	return 0;
}
