#pragma once

#include "modules/vlscript/register_types.h"
#include "modules/vlscript/vlscript.h"
#include "modules/vlscript/vlscript_cache.h"
#include "tests/core/io/io_test_helpers.h"

#include "core/config/engine.h"
#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "core/io/resource_loader.h"
#include "core/string/print_string.h"

#include <gtest/gtest.h>

#include <memory>

// The script module brought up for one test, with "res://" in a scratch folder
// and the engine messages of the test collected.
class VLRuntimeTest : public io_test::ScratchTest {
protected:
	std::unique_ptr<Engine> owned_engine;
	std::unique_ptr<io_test::ResourceRoot> root;
	ErrorHandlerList error_handler;
	String errors_seen;

	static void _error_handler(void *p_self, const char *p_func, const char *p_file, int p_line, const char *p_error, const char *p_message, bool p_editor_notify, ErrorHandlerType p_type) {
		VLRuntimeTest *self = static_cast<VLRuntimeTest *>(p_self);
		String line = String::utf8(p_error);
		if (p_message && p_message[0]) {
			line = String::utf8(p_message);
		}
		self->errors_seen += line + "\n";
	}

	void SetUp() override {
		io_test::ScratchTest::SetUp();
		if (Engine::get_singleton() == nullptr) {
			owned_engine.reset(new Engine);
		}
		root = std::make_unique<io_test::ResourceRoot>(dir);
		error_handler.errfunc = _error_handler;
		error_handler.userdata = this;
		add_error_handler(&error_handler);
		initialize_vlscript_module(MODULE_INITIALIZATION_LEVEL_SERVERS);
		VLScriptLanguage::get_singleton()->init();
	}

	void TearDown() override {
		if (VLScriptLanguage::get_singleton()) {
			VLScriptLanguage::get_singleton()->finish();
		}
		uninitialize_vlscript_module(MODULE_INITIALIZATION_LEVEL_SERVERS);
		remove_error_handler(&error_handler);
		root.reset();
		owned_engine.reset();
		io_test::ScratchTest::TearDown();
	}

	// Writes a file under the scratch folder and returns its "res://" path.
	String write_file(const String &p_name, const String &p_text) {
		Ref<FileAccess> f = FileAccess::open(dir.path_join(p_name), FileAccess::WRITE);
		EXPECT_TRUE(f.is_valid());
		if (f.is_valid()) {
			f->store_string(p_text);
		}
		return "res://" + p_name;
	}

	void write_bytes(const String &p_name, const Vector<uint8_t> &p_bytes) {
		Ref<FileAccess> f = FileAccess::open(dir.path_join(p_name), FileAccess::WRITE);
		ASSERT_TRUE(f.is_valid());
		f->store_buffer(p_bytes.ptr(), p_bytes.size());
	}

	bool saw_error(const String &p_text) const { return errors_seen.contains(p_text); }
};
