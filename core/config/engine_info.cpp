#include "core/config/engine_info.h"

#define TEAM_CREDIT "The Quib Engine team"
#define COMMUNITY_CREDIT "The Quib Engine community"

const char *const AUTHORS_FOUNDERS[] = { TEAM_CREDIT, nullptr };
const char *const AUTHORS_LEAD_DEVELOPERS[] = { TEAM_CREDIT, nullptr };
const char *const AUTHORS_PROJECT_MANAGERS[] = { TEAM_CREDIT, nullptr };
const char *const AUTHORS_DEVELOPERS[] = { TEAM_CREDIT, nullptr };

const char *const DONORS_PATRONS[] = { COMMUNITY_CREDIT, nullptr };
const char *const DONORS_SPONSORS_PLATINUM[] = { COMMUNITY_CREDIT, nullptr };
const char *const DONORS_SPONSORS_GOLD[] = { COMMUNITY_CREDIT, nullptr };
const char *const DONORS_SPONSORS_SILVER[] = { COMMUNITY_CREDIT, nullptr };
const char *const DONORS_MEMBERS_DIAMOND[] = { COMMUNITY_CREDIT, nullptr };
const char *const DONORS_MEMBERS_TITANIUM[] = { COMMUNITY_CREDIT, nullptr };
const char *const DONORS_MEMBERS_PLATINUM[] = { COMMUNITY_CREDIT, nullptr };
const char *const DONORS_MEMBERS_GOLD[] = { COMMUNITY_CREDIT, nullptr };

#define EXPAT_TEXT(m_holder)                                                                      \
	"Copyright (c) " m_holder ".\n\n"                                                             \
	"Permission is hereby granted, free of charge, to any person obtaining a copy of this\n"      \
	"software and associated documentation files (the \"Software\"), to deal in the Software\n"   \
	"without restriction, including without limitation the rights to use, copy, modify, merge,\n" \
	"publish, distribute, sublicense, and/or sell copies of the Software, and to permit persons\n" \
	"to whom the Software is furnished to do so, subject to the following conditions:\n\n"        \
	"The above copyright notice and this permission notice shall be included in all copies or\n"  \
	"substantial portions of the Software.\n\n"                                                   \
	"THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED,\n"     \
	"INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR\n"  \
	"PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE AUTHORS OR COPYRIGHT HOLDERS BE LIABLE\n" \
	"FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR\n"       \
	"OTHERWISE, ARISING FROM, OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER\n"    \
	"DEALINGS IN THE SOFTWARE.\n"

const char *const VOREL_LICENSE_TEXT = EXPAT_TEXT("the Quib Engine contributors");

static const char *const engine_files[] = { "*" };
static const char *const engine_copyright[] = { "The Quib Engine contributors" };
static const char *const zlib_files[] = { "thirdparty/zlib/" };
static const char *const zlib_copyright[] = { "Jean-loup Gailly and Mark Adler" };
static const char *const zstd_files[] = { "thirdparty/zstd/" };
static const char *const zstd_copyright[] = { "Meta Platforms, Inc. and affiliates" };

static const ComponentCopyrightPart engine_parts[] = { { "Expat", engine_files, engine_copyright, 1, 1 } };
static const ComponentCopyrightPart zlib_parts[] = { { "Zlib", zlib_files, zlib_copyright, 1, 1 } };
static const ComponentCopyrightPart zstd_parts[] = { { "BSD-3-clause", zstd_files, zstd_copyright, 1, 1 } };

const ComponentCopyright COPYRIGHT_INFO[] = {
	{ "Quib Engine", engine_parts, 1 },
	{ "zlib", zlib_parts, 1 },
	{ "Zstandard", zstd_parts, 1 },
};
const int COPYRIGHT_INFO_COUNT = sizeof(COPYRIGHT_INFO) / sizeof(COPYRIGHT_INFO[0]);

const char *const LICENSE_NAMES[] = { "Expat", "Zlib", "BSD-3-clause" };
const char *const LICENSE_BODIES[] = {
	EXPAT_TEXT("<year> <copyright holders>"),
	"This software is provided 'as-is', without any express or implied warranty. In no event\n"
	"will the authors be held liable for any damages arising from the use of this software.\n\n"
	"Permission is granted to anyone to use this software for any purpose, including commercial\n"
	"applications, and to alter it and redistribute it freely, subject to the following\n"
	"restrictions:\n\n"
	"1. The origin of this software must not be misrepresented; you must not claim that you\n"
	"   wrote the original software. If you use this software in a product, an acknowledgment\n"
	"   in the product documentation would be appreciated but is not required.\n"
	"2. Altered source versions must be plainly marked as such, and must not be misrepresented\n"
	"   as being the original software.\n"
	"3. This notice may not be removed or altered from any source distribution.\n",
	"Redistribution and use in source and binary forms, with or without modification, are\n"
	"permitted provided that the following conditions are met:\n\n"
	"1. Redistributions of source code must retain the above copyright notice, this list of\n"
	"   conditions and the following disclaimer.\n"
	"2. Redistributions in binary form must reproduce the above copyright notice, this list of\n"
	"   conditions and the following disclaimer in the documentation and/or other materials\n"
	"   provided with the distribution.\n"
	"3. Neither the name of the copyright holder nor the names of its contributors may be used\n"
	"   to endorse or promote products derived from this software without specific prior\n"
	"   written permission.\n\n"
	"THIS SOFTWARE IS PROVIDED BY THE COPYRIGHT HOLDERS AND CONTRIBUTORS \"AS IS\" AND ANY\n"
	"EXPRESS OR IMPLIED WARRANTIES ARE DISCLAIMED. IN NO EVENT SHALL THE COPYRIGHT HOLDER OR\n"
	"CONTRIBUTORS BE LIABLE FOR ANY DAMAGES ARISING IN ANY WAY OUT OF THE USE OF THIS SOFTWARE.\n",
};
const int LICENSE_COUNT = sizeof(LICENSE_NAMES) / sizeof(LICENSE_NAMES[0]);
