#include "core/string/print_string.h"

#include "core/core_globals.h"
#include "core/error/error_macros.h"
#include "core/math/color.h"
#include "core/os/mutex.h"
#include "core/os/os.h"
#include "core/variant/variant.h"

#include <cstdio>

static PrintHandlerList *print_handler_list = nullptr;
static thread_local bool is_printing = false;

void __print_fallback(const String &p_string, bool p_error) {
	fprintf(p_error ? stderr : stdout, "While attempting to print a message, another message was printed:\n%s\n", p_string.utf8().get_data());
}

// Output through the OS loggers; straight to the C streams before the OS exists.
static void _os_print(const char *p_format, const char *p_text, bool p_error, bool p_rich) {
	OS *os = OS::get_singleton();
	if (!os) {
		fprintf(p_error ? stderr : stdout, p_format, p_text);
		return;
	}
	if (p_error) {
		os->printerr(p_format, p_text);
	} else if (p_rich) {
		os->print_rich(p_format, p_text);
	} else {
		os->print(p_format, p_text);
	}
}

void add_print_handler(PrintHandlerList *p_handler) {
	_global_lock();
	p_handler->next = print_handler_list;
	print_handler_list = p_handler;
	_global_unlock();
}

void remove_print_handler(const PrintHandlerList *p_handler) {
	_global_lock();

	PrintHandlerList *prev = nullptr;
	PrintHandlerList *l = print_handler_list;

	while (l) {
		if (l == p_handler) {
			if (prev) {
				prev->next = l->next;
			} else {
				print_handler_list = l->next;
			}
			break;
		}
		prev = l;
		l = l->next;
	}

	_global_unlock();

	ERR_FAIL_NULL(l);
}

void __print_line(const String &p_string) {
	if (!CoreGlobals::print_line_enabled) {
		return;
	}

	if (is_printing) {
		__print_fallback(p_string, false);
		return;
	}

	is_printing = true;

	_os_print("%s\n", p_string.utf8().get_data(), false, false);

	_global_lock();
	PrintHandlerList *l = print_handler_list;
	while (l) {
		l->printfunc(l->userdata, p_string, false, false);
		l = l->next;
	}
	_global_unlock();

	is_printing = false;
}

// Colour channels 0-255 of a colour text that is not one of the named terminal
// colours: an HTML code or a name of the colour table; unparsable text gives black.
static void _rich_color_channels(const String &p_color, int r_channels[3]) {
	const Color c = Color::from_string(p_color, Color());
	r_channels[0] = (int)(c.r * 255.0f);
	r_channels[1] = (int)(c.g * 255.0f);
	r_channels[2] = (int)(c.b * 255.0f);
}

enum _RichColorKind {
	RICH_COLOR_FG,
	RICH_COLOR_BG,
	RICH_COLOR_BOTH,
};

static String _rich_color_sequence(const String &p_color, _RichColorKind p_kind) {
	struct NamedColor {
		const char *name;
		const char *fg;
		const char *bg;
		const char *both;
	};
	static const NamedColor named[] = {
		{ "black", "[30m", "[40m", "[30;40m" },
		{ "red", "[91m", "[101m", "[91;101m" },
		{ "green", "[92m", "[102m", "[92;102m" },
		{ "lime", "[92m", "[102m", "[92;102m" },
		{ "yellow", "[93m", "[103m", "[93;103m" },
		{ "blue", "[94m", "[104m", "[94;104m" },
		{ "magenta", "[95m", "[105m", "[95;105m" },
		{ "pink", "[38;5;218m", "[48;5;218m", "[38;5;218;48;5;218m" },
		{ "purple", "[38;5;98m", "[48;5;98m", "[38;5;98;48;5;98m" },
		{ "cyan", "[96m", "[106m", "[96;106m" },
		{ "white", "[97m", "[107m", "[97;107m" },
		{ "orange", "[38;5;208m", "[48;5;208m", "[38;5;208;48;5;208m" },
		{ "gray", "[90m", "[100m", "[90;100m" },
	};

	const String esc = String::chr(0x1B);
	for (const NamedColor &c : named) {
		if (p_color == c.name) {
			const char *seq = p_kind == RICH_COLOR_FG ? c.fg : (p_kind == RICH_COLOR_BG ? c.bg : c.both);
			return esc + seq;
		}
	}

	int ch[3];
	_rich_color_channels(p_color, ch);
	switch (p_kind) {
		case RICH_COLOR_FG:
			return esc + vformat("[38;2;%d;%d;%dm", ch[0], ch[1], ch[2]);
		case RICH_COLOR_BG:
			return esc + vformat("[48;2;%d;%d;%dm", ch[0], ch[1], ch[2]);
		case RICH_COLOR_BOTH:
		default:
			return esc + vformat("[38;2;%d;%d;%d;48;2;%d;%d;%dm", ch[0], ch[1], ch[2], ch[0], ch[1], ch[2]);
	}
}

String __print_rich_to_ansi(const String &p_string) {
	const String esc = String::chr(0x1B);
	String output;
	int pos = 0;
	while (pos <= p_string.length()) {
		int brk_pos = p_string.find_char('[', pos);

		if (brk_pos < 0) {
			brk_pos = p_string.length();
		}

		String txt = brk_pos > pos ? p_string.substr(pos, brk_pos - pos) : String();
		if (brk_pos == p_string.length()) {
			output += txt;
			break;
		}

		int brk_end = p_string.find_char(']', brk_pos + 1);

		if (brk_end == -1) {
			output += txt;
			output += p_string.substr(brk_pos);
			break;
		}
		pos = brk_end + 1;
		output += txt;

		const String tag = p_string.substr(brk_pos + 1, brk_end - brk_pos - 1);
		if (tag == "b") {
			output += esc + "[1m";
		} else if (tag == "/b") {
			output += esc + "[22m";
		} else if (tag == "i") {
			output += esc + "[3m";
		} else if (tag == "/i") {
			output += esc + "[23m";
		} else if (tag == "u") {
			output += esc + "[4m";
		} else if (tag == "/u") {
			output += esc + "[24m";
		} else if (tag == "s") {
			output += esc + "[9m";
		} else if (tag == "/s") {
			output += esc + "[29m";
		} else if (tag == "indent") {
			output += "    ";
		} else if (tag == "/indent") {
			output += "";
		} else if (tag == "code") {
			output += esc + "[2m";
		} else if (tag == "/code") {
			output += esc + "[22m";
		} else if (tag == "url") {
			output += "";
		} else if (tag == "/url") {
			output += "";
		} else if (tag == "center") {
			output += "\n\t\t\t";
		} else if (tag == "/center") {
			output += "";
		} else if (tag == "right") {
			output += "\n\t\t\t\t\t\t";
		} else if (tag == "/right") {
			output += "";
		} else if (tag.begins_with("color=")) {
			output += _rich_color_sequence(tag.substr(6), RICH_COLOR_FG);
		} else if (tag == "/color") {
			output += esc + "[39m";
		} else if (tag.begins_with("bgcolor=")) {
			output += _rich_color_sequence(tag.substr(8), RICH_COLOR_BG);
		} else if (tag == "/bgcolor") {
			output += esc + "[49m";
		} else if (tag.begins_with("fgcolor=")) {
			output += _rich_color_sequence(tag.substr(8), RICH_COLOR_BOTH);
		} else if (tag == "/fgcolor") {
			output += esc + "[39;49m";
		} else {
			// Not a tag: keep the bracket and read on just after it.
			output += "[";
			pos = brk_pos + 1;
		}
	}
	output += esc + "[0m"; // Reset.
	return output;
}

void __print_line_rich(const String &p_string) {
	if (!CoreGlobals::print_line_enabled) {
		return;
	}

	const String output = __print_rich_to_ansi(p_string);

	if (is_printing) {
		__print_fallback(output, false);
		return;
	}

	is_printing = true;

	_os_print("%s\n", output.utf8().get_data(), false, true);

	_global_lock();
	PrintHandlerList *l = print_handler_list;
	while (l) {
		l->printfunc(l->userdata, p_string, false, true);
		l = l->next;
	}
	_global_unlock();

	is_printing = false;
}

void print_error(const String &p_string) {
	if (!CoreGlobals::print_error_enabled) {
		return;
	}

	if (is_printing) {
		__print_fallback(p_string, true);
		return;
	}

	is_printing = true;

	_os_print("%s\n", p_string.utf8().get_data(), true, false);

	_global_lock();
	PrintHandlerList *l = print_handler_list;
	while (l) {
		l->printfunc(l->userdata, p_string, true, false);
		l = l->next;
	}
	_global_unlock();

	is_printing = false;
}

void print_raw(const String &p_string) {
	if (is_printing) {
		__print_fallback(p_string, true);
		return;
	}

	is_printing = true;

	_os_print("%s", p_string.utf8().get_data(), false, false);

	is_printing = false;
}

bool is_print_verbose_enabled() {
	// Reports made before the OS exists may ask too.
	return OS::get_singleton() && OS::get_singleton()->is_stdout_verbose();
}

String _print_variant_text(const Variant &p_var) {
	return p_var.operator String();
}

String stringify_variants(const Span<Variant> &p_vars) {
	if (p_vars.is_empty()) {
		return String();
	}
	String result = p_vars[0].operator String();
	for (uint64_t i = 1; i < p_vars.size(); i++) {
		result += " ";
		result += p_vars[i].operator String();
	}
	return result;
}

String stringify_values(const Span<String> &p_values) {
	if (p_values.is_empty()) {
		return String();
	}
	String result = p_values[0];
	for (uint64_t i = 1; i < p_values.size(); i++) {
		result += " ";
		result += p_values[i];
	}
	return result;
}
