// System fonts through fontconfig.

#include "platform/linuxbsd/os_linuxbsd.h"

#include "core/os/mutex.h"
#include "core/templates/hash_set.h"

#include <fontconfig/fontconfig.h>

namespace {

// fontconfig's own generic families; any other name is a family name.
const char *const generic_families[] = { "sans-serif", "serif", "monospace", "fantasy", "cursive" };

bool is_generic(const String &p_name) {
	for (const char *generic : generic_families) {
		if (p_name == generic) {
			return true;
		}
	}
	return false;
}

// One configuration, loaded at the first query; queries may come from any
// thread and take turns.
Mutex font_config_mutex;

struct FontConfig {
	MutexLock<Mutex> lock;
	FcConfig *config;

	FontConfig() :
			lock(font_config_mutex) {
		static FcConfig *shared = FcInitLoadConfigAndFonts();
		config = shared;
	}
};

FcPattern *make_pattern(const String &p_family, int p_weight, int p_stretch, bool p_italic) {
	FcPattern *pattern = FcPatternCreate();
	const CharString family = OS_LinuxBSD::_get_default_fontname(p_family).utf8();
	FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.get_data()));
	FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(CLAMP(p_weight, 1, 1000)));
	FcPatternAddInteger(pattern, FC_WIDTH, CLAMP(p_stretch, 50, 200));
	FcPatternAddInteger(pattern, FC_SLANT, p_italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
	return pattern;
}

// The file of the best match, or empty; with `p_same_family`, only a face of
// the requested family counts (fontconfig otherwise substitutes another).
String match_file(FcConfig *p_config, FcPattern *p_pattern, const String &p_family, bool p_same_family) {
	FcConfigSubstitute(p_config, p_pattern, FcMatchPattern);
	FcDefaultSubstitute(p_pattern);
	FcResult result = FcResultNoMatch;
	FcPattern *match = FcFontMatch(p_config, p_pattern, &result);
	String path;
	if (match && result == FcResultMatch) {
		bool family_ok = !p_same_family;
		FcChar8 *family = nullptr;
		for (int i = 0; !family_ok && FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; i++) {
			family_ok = String::utf8(reinterpret_cast<const char *>(family)).to_lower() == p_family.to_lower();
		}
		FcChar8 *file = nullptr;
		if (family_ok && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
			path = String::utf8(reinterpret_cast<const char *>(file));
		}
	}
	if (match) {
		FcPatternDestroy(match);
	}
	return path;
}

} // namespace

String OS_LinuxBSD::_get_default_fontname(const String &p_font_name) {
	const String lower = p_font_name.to_lower();
	return is_generic(lower) ? lower : p_font_name;
}

Vector<String> OS_LinuxBSD::get_system_fonts() const {
	FontConfig fc;
	Vector<String> result;
	if (!fc.config) {
		return result;
	}
	FcPattern *pattern = FcPatternCreate();
	FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, nullptr);
	FcFontSet *fonts = FcFontList(fc.config, pattern, objects);
	HashSet<String> seen;
	if (fonts) {
		for (int i = 0; i < fonts->nfont; i++) {
			FcChar8 *family = nullptr;
			// A face may list several family names: the first is its own.
			if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch || family == nullptr) {
				continue;
			}
			const String name = String::utf8(reinterpret_cast<const char *>(family));
			if (name.is_empty() || name.to_lower() == "lastresort" || name.begins_with(".") || seen.has(name)) {
				continue;
			}
			seen.insert(name);
			result.push_back(name);
		}
		FcFontSetDestroy(fonts);
	}
	FcObjectSetDestroy(objects);
	FcPatternDestroy(pattern);
	return result;
}

String OS_LinuxBSD::get_system_font_path(const String &p_font_name, int p_weight, int p_stretch, bool p_italic) const {
	FontConfig fc;
	if (!fc.config || p_font_name.is_empty()) {
		return String();
	}
	const String family = _get_default_fontname(p_font_name);
	FcPattern *pattern = make_pattern(p_font_name, p_weight, p_stretch, p_italic);
	const String path = match_file(fc.config, pattern, family, !is_generic(family));
	FcPatternDestroy(pattern);
	return path;
}

Vector<String> OS_LinuxBSD::get_system_font_path_for_text(const String &p_font_name, const String &p_text, const String &p_locale, const String &p_script, int p_weight, int p_stretch, bool p_italic) const {
	FontConfig fc;
	Vector<String> result;
	if (!fc.config) {
		return result;
	}
	FcPattern *pattern = make_pattern(p_font_name, p_weight, p_stretch, p_italic);
	// The face must cover every character of the text: fontconfig falls back
	// to another family when the requested one does not.
	FcCharSet *chars = FcCharSetCreate();
	for (int i = 0; i < p_text.length(); i++) {
		FcCharSetAddChar(chars, FcChar32(p_text[i]));
	}
	FcPatternAddCharSet(pattern, FC_CHARSET, chars);
	FcCharSetDestroy(chars);
	const String path = match_file(fc.config, pattern, String(), false);
	FcPatternDestroy(pattern);
	if (!path.is_empty()) {
		result.push_back(path);
	}
	return result;
}
