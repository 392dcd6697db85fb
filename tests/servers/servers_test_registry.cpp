#include "servers_test_registry.h"

#include "core/object/class_db.h"
#include "servers/text/text_server_dummy.h"
#include "servers/text/text_server_manager.h"

void servers_test_register_text_classes() {
	if (ClassDB::class_exists("TextServer")) {
		return;
	}
	GDREGISTER_CLASS(TextServerManager);
	GDREGISTER_ABSTRACT_CLASS(TextServer);
	GDREGISTER_CLASS(TextServerExtension);
	GDREGISTER_CLASS(TextServerDummy);
}
