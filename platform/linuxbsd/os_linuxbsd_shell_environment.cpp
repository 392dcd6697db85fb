// The environment of the user's login shell, for programs started from the
// desktop rather than from a terminal.

#include "platform/linuxbsd/os_linuxbsd.h"

#include "core/io/file_access.h"

#include <pwd.h>
#include <unistd.h>

namespace {

const char *const MARKER = "__VOREL_SHELL_ENV_SET";

// Variables of the shell's own state and of the login, kept as they are.
const char *const skipped_names[] = {
	"SHELL", "USER", "COMMAND_MODE", "TMPDIR", "TERM_SESSION_ID", "PWD", "OLDPWD", "SHLVL",
	"HOME", "DISPLAY", "LOGNAME", "TERM", "COLORTERM", "_"
};

bool is_skipped(const String &p_name) {
	for (const char *name : skipped_names) {
		if (p_name == name) {
			return true;
		}
	}
	return p_name.begins_with("__CF") || p_name.begins_with("XPC_") || p_name.begins_with("__VOREL");
}

// Only plain variable names are set; anything else in the output is not a variable.
bool is_variable_name(const String &p_name) {
	if (p_name.is_empty() || (p_name[0] >= '0' && p_name[0] <= '9')) {
		return false;
	}
	for (int i = 0; i < p_name.length(); i++) {
		const char32_t c = p_name[i];
		if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) {
			return false;
		}
	}
	return true;
}

bool shell_env_loaded = false;

} // namespace

void OS_LinuxBSD::_import_shell_environment(const String &p_shell) {
	OS *os = OS::get_singleton();
	if (os->has_environment("TERM") || os->has_environment(MARKER)) {
		return;
	}
	String output;
	// A login shell reads the system's and the user's profile files, then prints
	// the environment they set up.
	const Vector<String> arguments = { "-l", "-c", "env" };
	if (os->execute(p_shell, arguments, &output, nullptr, false) == OK) {
		const Vector<String> lines = output.split("\n");
		for (const String &line : lines) {
			const Vector<String> parts = line.split("=");
			if (parts.size() != 2 || !is_variable_name(parts[0]) || is_skipped(parts[0])) {
				continue;
			}
			os->set_environment(parts[0], parts[1]);
		}
	}
	os->set_environment(MARKER, "1");
}

void OS_LinuxBSD::load_shell_environment() const {
	if (shell_env_loaded) {
		return;
	}
	shell_env_loaded = true;
	// The user's login shell: $SHELL, else the account's, else the system's.
	String shell = get_environment("SHELL");
	if (shell.is_empty() || !FileAccess::exists(shell)) {
		const struct passwd *account = getpwuid(getuid());
		shell = account && account->pw_shell ? String::utf8(account->pw_shell) : String();
	}
	if (shell.is_empty() || !FileAccess::exists(shell)) {
		shell = "/bin/sh";
	}
	_import_shell_environment(shell);
}
