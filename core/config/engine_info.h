#pragma once

// Credits, copyright and licence tables of this build. Every list of texts
// ends with a null entry.

struct ComponentCopyrightPart {
	const char *license;
	const char *const *files;
	const char *const *copyright_statements;
	int file_count;
	int copyright_count;
};

struct ComponentCopyright {
	const char *name;
	const ComponentCopyrightPart *parts;
	int part_count;
};

extern const char *const AUTHORS_FOUNDERS[];
extern const char *const AUTHORS_LEAD_DEVELOPERS[];
extern const char *const AUTHORS_PROJECT_MANAGERS[];
extern const char *const AUTHORS_DEVELOPERS[];

extern const char *const DONORS_PATRONS[];
extern const char *const DONORS_SPONSORS_PLATINUM[];
extern const char *const DONORS_SPONSORS_GOLD[];
extern const char *const DONORS_SPONSORS_SILVER[];
extern const char *const DONORS_MEMBERS_DIAMOND[];
extern const char *const DONORS_MEMBERS_TITANIUM[];
extern const char *const DONORS_MEMBERS_PLATINUM[];
extern const char *const DONORS_MEMBERS_GOLD[];

extern const ComponentCopyright COPYRIGHT_INFO[];
extern const int COPYRIGHT_INFO_COUNT;

extern const char *const LICENSE_NAMES[];
extern const char *const LICENSE_BODIES[];
extern const int LICENSE_COUNT;

extern const char *const VOREL_LICENSE_TEXT;
