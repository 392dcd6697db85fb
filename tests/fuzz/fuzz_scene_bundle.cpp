// Scene bundle dictionaries as stored by the binary resource format: the
// bytes decode to a value, which a scene state reads and instantiates.

#include "tests/fuzz/fuzz_scene_common.h"

#include "core/io/marshalls.h"
#include "core/object/message_queue.h"
#include "scene/main/node.h"
#include "scene/register_scene_types.h"
#include "scene/resources/packed_scene.h"

extern "C" int LLVMFuzzerInitialize(int *p_argc, char ***p_argv) {
	fuzz_setup_scene();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	Variant v;
	if (decode_variant(v, p_data, int(p_size), nullptr, false) != OK || v.get_type() != Variant::DICTIONARY) {
		return 0;
	}
	Ref<SceneState> state;
	state.instantiate();
	state->set_bundled_scene(v);
	for (int i = 0; i < state->get_node_count(); i++) {
		state->get_node_path(i);
		state->get_node_owner_path(i);
		state->get_node_groups(i);
		state->get_node_instance(i);
	}
	for (int i = 0; i < state->get_connection_count(); i++) {
		state->get_connection_source(i);
		state->get_connection_target(i);
		state->get_connection_binds(i);
	}
	if (state->can_instantiate()) {
		Node *n = state->instantiate(SceneState::GEN_EDIT_STATE_DISABLED);
		if (n) {
			memdelete(n);
		}
	}
	state->get_bundled_scene();
	return 0;
}
