#include "core/config/engine_info.h"

// The engine's credits and the components it is built with: the system
// libraries it links, with their copyright statements and licences.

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

#define ENGINE_COPYRIGHT "Copyright (c) the Quib Engine contributors.\n\n"

// The engine's licence is the Expat text under its copyright line; the licence
// table shares the text.
static const char engine_license[] = ENGINE_COPYRIGHT R"TEXT(Permission is hereby granted, free of charge, to any person obtaining a copy
of this software and associated documentation files (the "Software"), to deal
in the Software without restriction, including without limitation the rights
to use, copy, modify, merge, publish, distribute, sublicense, and/or sell
copies of the Software, and to permit persons to whom the Software is
furnished to do so, subject to the following conditions:

The above copyright notice and this permission notice shall be included in
all copies or substantial portions of the Software.

THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,
FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT.  IN NO EVENT SHALL THE
AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER
LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM,
OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN
THE SOFTWARE.
)TEXT";

const char *const VOREL_LICENSE_TEXT = engine_license;

static const char *const quib_engine_files_0[] = { "*" };
static const char *const quib_engine_copyright_0[] = { "The Quib Engine contributors" };
static const ComponentCopyrightPart quib_engine_parts[] = { { "Expat", quib_engine_files_0, quib_engine_copyright_0, 1, 1 } };

static const char *const brotli_files_0[] = { "libbrotlidec.so.1" };
static const char *const brotli_copyright_0[] = { "2009, 2010, 2013-2015 by the Brotli Authors" };
static const ComponentCopyrightPart brotli_parts[] = { { "Expat", brotli_files_0, brotli_copyright_0, 1, 1 } };

static const char *const clipper_files_0[] = { "libpolyclipping.so.22" };
static const char *const clipper_copyright_0[] = { "2010-2013 Angus Johnson" };
static const ComponentCopyrightPart clipper_parts[] = { { "BSL-1.0", clipper_files_0, clipper_copyright_0, 1, 1 } };

static const char *const libjpeg_turbo_files_0[] = { "libturbojpeg.so.0" };
static const char *const libjpeg_turbo_copyright_0[] = { "1991-2020, Thomas G. Lane, Guido Vollbeding", "2009-2011, 2013, 2016, 2020, D. R. Commander", "1999-2006, MIYASAKA Masaru" };
static const ComponentCopyrightPart libjpeg_turbo_parts[] = { { "IJG and BSD-3-clause and Zlib", libjpeg_turbo_files_0, libjpeg_turbo_copyright_0, 1, 3 } };

static const char *const libpng_files_0[] = { "libpng16.so.16" };
static const char *const libpng_copyright_0[] = { "1995-2022 The PNG Reference Library Authors" };
static const ComponentCopyrightPart libpng_parts[] = { { "libpng-2.0", libpng_files_0, libpng_copyright_0, 1, 1 } };

static const char *const libwebp_files_0[] = { "libwebp.so.7" };
static const char *const libwebp_copyright_0[] = { "2010, Google Inc." };
static const ComponentCopyrightPart libwebp_parts[] = { { "BSD-3-clause", libwebp_files_0, libwebp_copyright_0, 1, 1 } };

static const char *const mbed_tls_files_0[] = { "libmbedtls.so.14", "libmbedx509.so.1", "libmbedcrypto.so.7" };
static const char *const mbed_tls_copyright_0[] = { "The Mbed TLS Contributors" };
static const ComponentCopyrightPart mbed_tls_parts[] = { { "Apache-2.0", mbed_tls_files_0, mbed_tls_copyright_0, 3, 1 } };

static const char *const minizip_files_0[] = { "libminizip.so.1" };
static const char *const minizip_copyright_0[] = { "1998-2010 Gilles Vollant", "2007-2008 Even Rouault", "2009-2010 Mathias Svensson" };
static const ComponentCopyrightPart minizip_parts[] = { { "Zlib", minizip_files_0, minizip_copyright_0, 1, 3 } };

static const char *const zlib_files_0[] = { "libz.so.1" };
static const char *const zlib_copyright_0[] = { "1995-2013 Jean-loup Gailly and Mark Adler" };
static const ComponentCopyrightPart zlib_parts[] = { { "Zlib", zlib_files_0, zlib_copyright_0, 1, 1 } };

static const char *const zstandard_files_0[] = { "libzstd.so.1" };
static const char *const zstandard_copyright_0[] = { "Meta Platforms, Inc. and affiliates" };
static const ComponentCopyrightPart zstandard_parts[] = { { "BSD-3-clause", zstandard_files_0, zstandard_copyright_0, 1, 1 } };

const ComponentCopyright COPYRIGHT_INFO[] = {
	{ "Quib Engine", quib_engine_parts, 1 },
	{ "Brotli", brotli_parts, 1 },
	{ "Clipper", clipper_parts, 1 },
	{ "libjpeg-turbo", libjpeg_turbo_parts, 1 },
	{ "libpng", libpng_parts, 1 },
	{ "libwebp", libwebp_parts, 1 },
	{ "Mbed TLS", mbed_tls_parts, 1 },
	{ "MiniZip", minizip_parts, 1 },
	{ "zlib", zlib_parts, 1 },
	{ "Zstandard", zstandard_parts, 1 },
};
const int COPYRIGHT_INFO_COUNT = sizeof(COPYRIGHT_INFO) / sizeof(COPYRIGHT_INFO[0]);

const char *const LICENSE_NAMES[] = { "Apache-2.0", "BSD-3-clause", "BSL-1.0", "Expat", "IJG", "libpng-2.0", "Zlib" };
const char *const LICENSE_BODIES[] = {
	R"TEXT(                                 Apache License
                           Version 2.0, January 2004
                        http://www.apache.org/licenses/

   TERMS AND CONDITIONS FOR USE, REPRODUCTION, AND DISTRIBUTION

   1. Definitions.

      "License" shall mean the terms and conditions for use, reproduction,
      and distribution as defined by Sections 1 through 9 of this document.

      "Licensor" shall mean the copyright owner or entity authorized by
      the copyright owner that is granting the License.

      "Legal Entity" shall mean the union of the acting entity and all
      other entities that control, are controlled by, or are under common
      control with that entity. For the purposes of this definition,
      "control" means (i) the power, direct or indirect, to cause the
      direction or management of such entity, whether by contract or
      otherwise, or (ii) ownership of fifty percent (50%) or more of the
      outstanding shares, or (iii) beneficial ownership of such entity.

      "You" (or "Your") shall mean an individual or Legal Entity
      exercising permissions granted by this License.

      "Source" form shall mean the preferred form for making modifications,
      including but not limited to software source code, documentation
      source, and configuration files.

      "Object" form shall mean any form resulting from mechanical
      transformation or translation of a Source form, including but
      not limited to compiled object code, generated documentation,
      and conversions to other media types.

      "Work" shall mean the work of authorship, whether in Source or
      Object form, made available under the License, as indicated by a
      copyright notice that is included in or attached to the work
      (an example is provided in the Appendix below).

      "Derivative Works" shall mean any work, whether in Source or Object
      form, that is based on (or derived from) the Work and for which the
      editorial revisions, annotations, elaborations, or other modifications
      represent, as a whole, an original work of authorship. For the purposes
      of this License, Derivative Works shall not include works that remain
      separable from, or merely link (or bind by name) to the interfaces of,
      the Work and Derivative Works thereof.

      "Contribution" shall mean any work of authorship, including
      the original version of the Work and any modifications or additions
      to that Work or Derivative Works thereof, that is intentionally
      submitted to Licensor for inclusion in the Work by the copyright owner
      or by an individual or Legal Entity authorized to submit on behalf of
      the copyright owner. For the purposes of this definition, "submitted"
      means any form of electronic, verbal, or written communication sent
      to the Licensor or its representatives, including but not limited to
      communication on electronic mailing lists, source code control systems,
      and issue tracking systems that are managed by, or on behalf of, the
      Licensor for the purpose of discussing and improving the Work, but
      excluding communication that is conspicuously marked or otherwise
      designated in writing by the copyright owner as "Not a Contribution."

      "Contributor" shall mean Licensor and any individual or Legal Entity
      on behalf of whom a Contribution has been received by Licensor and
      subsequently incorporated within the Work.

   2. Grant of Copyright License. Subject to the terms and conditions of
      this License, each Contributor hereby grants to You a perpetual,
      worldwide, non-exclusive, no-charge, royalty-free, irrevocable
      copyright license to reproduce, prepare Derivative Works of,
      publicly display, publicly perform, sublicense, and distribute the
      Work and such Derivative Works in Source or Object form.

   3. Grant of Patent License. Subject to the terms and conditions of
      this License, each Contributor hereby grants to You a perpetual,
      worldwide, non-exclusive, no-charge, royalty-free, irrevocable
      (except as stated in this section) patent license to make, have made,
      use, offer to sell, sell, import, and otherwise transfer the Work,
      where such license applies only to those patent claims licensable
      by such Contributor that are necessarily infringed by their
      Contribution(s) alone or by combination of their Contribution(s)
      with the Work to which such Contribution(s) was submitted. If You
      institute patent litigation against any entity (including a
      cross-claim or counterclaim in a lawsuit) alleging that the Work
      or a Contribution incorporated within the Work constitutes direct
      or contributory patent infringement, then any patent licenses
      granted to You under this License for that Work shall terminate
      as of the date such litigation is filed.

   4. Redistribution. You may reproduce and distribute copies of the
      Work or Derivative Works thereof in any medium, with or without
      modifications, and in Source or Object form, provided that You
      meet the following conditions:

      (a) You must give any other recipients of the Work or
          Derivative Works a copy of this License; and

      (b) You must cause any modified files to carry prominent notices
          stating that You changed the files; and

      (c) You must retain, in the Source form of any Derivative Works
          that You distribute, all copyright, patent, trademark, and
          attribution notices from the Source form of the Work,
          excluding those notices that do not pertain to any part of
          the Derivative Works; and

      (d) If the Work includes a "NOTICE" text file as part of its
          distribution, then any Derivative Works that You distribute must
          include a readable copy of the attribution notices contained
          within such NOTICE file, excluding those notices that do not
          pertain to any part of the Derivative Works, in at least one
          of the following places: within a NOTICE text file distributed
          as part of the Derivative Works; within the Source form or
          documentation, if provided along with the Derivative Works; or,
          within a display generated by the Derivative Works, if and
          wherever such third-party notices normally appear. The contents
          of the NOTICE file are for informational purposes only and
          do not modify the License. You may add Your own attribution
          notices within Derivative Works that You distribute, alongside
          or as an addendum to the NOTICE text from the Work, provided
          that such additional attribution notices cannot be construed
          as modifying the License.

      You may add Your own copyright statement to Your modifications and
      may provide additional or different license terms and conditions
      for use, reproduction, or distribution of Your modifications, or
      for any such Derivative Works as a whole, provided Your use,
      reproduction, and distribution of the Work otherwise complies with
      the conditions stated in this License.

   5. Submission of Contributions. Unless You explicitly state otherwise,
      any Contribution intentionally submitted for inclusion in the Work
      by You to the Licensor shall be under the terms and conditions of
      this License, without any additional terms or conditions.
      Notwithstanding the above, nothing herein shall supersede or modify
      the terms of any separate license agreement you may have executed
      with Licensor regarding such Contributions.

   6. Trademarks. This License does not grant permission to use the trade
      names, trademarks, service marks, or product names of the Licensor,
      except as required for reasonable and customary use in describing the
      origin of the Work and reproducing the content of the NOTICE file.

   7. Disclaimer of Warranty. Unless required by applicable law or
      agreed to in writing, Licensor provides the Work (and each
      Contributor provides its Contributions) on an "AS IS" BASIS,
      WITHOUT WARRANTIES OR CONDITIONS OF ANY KIND, either express or
      implied, including, without limitation, any warranties or conditions
      of TITLE, NON-INFRINGEMENT, MERCHANTABILITY, or FITNESS FOR A
      PARTICULAR PURPOSE. You are solely responsible for determining the
      appropriateness of using or redistributing the Work and assume any
      risks associated with Your exercise of permissions under this License.

   8. Limitation of Liability. In no event and under no legal theory,
      whether in tort (including negligence), contract, or otherwise,
      unless required by applicable law (such as deliberate and grossly
      negligent acts) or agreed to in writing, shall any Contributor be
      liable to You for damages, including any direct, indirect, special,
      incidental, or consequential damages of any character arising as a
      result of this License or out of the use or inability to use the
      Work (including but not limited to damages for loss of goodwill,
      work stoppage, computer failure or malfunction, or any and all
      other commercial damages or losses), even if such Contributor
      has been advised of the possibility of such damages.

   9. Accepting Warranty or Additional Liability. While redistributing
      the Work or Derivative Works thereof, You may choose to offer,
      and charge a fee for, acceptance of support, warranty, indemnity,
      or other liability obligations and/or rights consistent with this
      License. However, in accepting such obligations, You may act only
      on Your own behalf and on Your sole responsibility, not on behalf
      of any other Contributor, and only if You agree to indemnify,
      defend, and hold each Contributor harmless for any liability
      incurred by, or claims asserted against, such Contributor by reason
      of your accepting any such warranty or additional liability.

   END OF TERMS AND CONDITIONS

   APPENDIX: How to apply the Apache License to your work.

      To apply the Apache License to your work, attach the following
      boilerplate notice, with the fields enclosed by brackets "[]"
      replaced with your own identifying information. (Don't include
      the brackets!)  The text should be enclosed in the appropriate
      comment syntax for the file format. We also recommend that a
      file or class name and description of purpose be included on the
      same "printed page" as the copyright notice for easier
      identification within third-party archives.

   Copyright [yyyy] [name of copyright owner]

   Licensed under the Apache License, Version 2.0 (the "License");
   you may not use this file except in compliance with the License.
   You may obtain a copy of the License at

       http://www.apache.org/licenses/LICENSE-2.0

   Unless required by applicable law or agreed to in writing, software
   distributed under the License is distributed on an "AS IS" BASIS,
   WITHOUT WARRANTIES OR CONDITIONS OF ANY KIND, either express or implied.
   See the License for the specific language governing permissions and
   limitations under the License.
)TEXT",
	R"TEXT(Redistribution and use in source and binary forms, with or without
modification, are permitted provided that the following conditions are met:
    * Redistributions of source code must retain the above copyright
      notice, this list of conditions and the following disclaimer.
    * Redistributions in binary form must reproduce the above copyright
      notice, this list of conditions and the following disclaimer in the
      documentation and/or other materials provided with the distribution.
    * Neither the name of cereal nor the
      names of its contributors may be used to endorse or promote products
      derived from this software without specific prior written permission.

THIS SOFTWARE IS PROVIDED BY THE COPYRIGHT HOLDERS AND CONTRIBUTORS "AS IS" AND
ANY EXPRESS OR IMPLIED WARRANTIES, INCLUDING, BUT NOT LIMITED TO, THE IMPLIED
WARRANTIES OF MERCHANTABILITY AND FITNESS FOR A PARTICULAR PURPOSE ARE
DISCLAIMED. IN NO EVENT SHALL RANDOLPH VOORHIES OR SHANE GRANT BE LIABLE FOR ANY
DIRECT, INDIRECT, INCIDENTAL, SPECIAL, EXEMPLARY, OR CONSEQUENTIAL DAMAGES
(INCLUDING, BUT NOT LIMITED TO, PROCUREMENT OF SUBSTITUTE GOODS OR SERVICES;
LOSS OF USE, DATA, OR PROFITS; OR BUSINESS INTERRUPTION) HOWEVER CAUSED AND
ON ANY THEORY OF LIABILITY, WHETHER IN CONTRACT, STRICT LIABILITY, OR TORT
(INCLUDING NEGLIGENCE OR OTHERWISE) ARISING IN ANY WAY OUT OF THE USE OF THIS
SOFTWARE, EVEN IF ADVISED OF THE POSSIBILITY OF SUCH DAMAGE.
)TEXT",
	R"TEXT(Boost Software License - Version 1.0 - August 17th, 2003
http://www.boost.org/LICENSE_1_0.txt

Permission is hereby granted, free of charge, to any person or organization
obtaining a copy of the Software covered by this license to use, reproduce,
display, distribute, execute, and transmit the Software, and to prepare
derivative works of the Software, and to permit third-parties to whom the
Software is furnished to do so, all subject to the following:

The copyright notices in the Software and this entire statement, including the
above license grant, this restriction and the following disclaimer, must be
included in all copies of the Software, in whole or in part, and all derivative
works of the Software, unless such copies or derivative works are solely in the
form of machine-executable object code generated by a source language processor.

THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,
FITNESS FOR A PARTICULAR PURPOSE, TITLE AND NON-INFRINGEMENT. IN NO EVENT SHALL
THE COPYRIGHT HOLDERS OR ANYONE DISTRIBUTING THE SOFTWARE BE LIABLE FOR ANY
DAMAGES OR OTHER LIABILITY, WHETHER IN CONTRACT, TORT OR OTHERWISE, ARISING
FROM, OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN
THE SOFTWARE.
)TEXT",
	engine_license + sizeof(ENGINE_COPYRIGHT) - 1,
	R"TEXT(In plain English:

1. We don't promise that this software works.  (But if you find any bugs,
   please let us know!)
2. You can use this software for whatever you want.  You don't have to pay us.
3. You may not pretend that you wrote this software.  If you use it in a
   program, you must acknowledge somewhere in your documentation that
   you've used the IJG code.

In legalese:

The authors make NO WARRANTY or representation, either express or implied,
with respect to this software, its quality, accuracy, merchantability, or
fitness for a particular purpose.  This software is provided "AS IS", and you,
its user, assume the entire risk as to its quality and accuracy.

This software is copyright (C) 1991-2010, Thomas G. Lane, Guido Vollbeding.
All Rights Reserved except as specified below.

Permission is hereby granted to use, copy, modify, and distribute this
software (or portions thereof) for any purpose, without fee, subject to these
conditions:
(1) If any part of the source code for this software is distributed, then this
README file must be included, with this copyright and no-warranty notice
unaltered; and any additions, deletions, or changes to the original files
must be clearly indicated in accompanying documentation.
(2) If only executable code is distributed, then the accompanying
documentation must state that "this software is based in part on the work of
the Independent JPEG Group".
(3) Permission for use of this software is granted only if the user accepts
full responsibility for any undesirable consequences; the authors accept
NO LIABILITY for damages of any kind.

These conditions apply to any software derived from or based on the IJG code,
not just to the unmodified library.  If you use our work, you ought to
acknowledge us.

Permission is NOT granted for the use of any IJG author's name or company name
in advertising or publicity relating to this software or products derived from
it.  This software may be referred to only as "the Independent JPEG Group's
software".

We specifically permit and encourage the use of this software as the basis of
commercial products, provided that all warranty or liability claims are
assumed by the product vendor.

ansi2knr.c is included in this distribution by permission of L. Peter Deutsch,
sole proprietor of its copyright holder, Aladdin Enterprises of Menlo Park, CA.
ansi2knr.c is NOT covered by the above copyright and conditions, but instead
by the usual distribution terms of the Free Software Foundation; principally,
that you must include source code if you redistribute it.  (See the file
ansi2knr.c for full details.)  However, since ansi2knr.c is not needed as part
of any program generated from the IJG code, this does not limit you more than
the foregoing paragraphs do.

The Unix configuration script "configure" was produced with GNU Autoconf.
It is copyright by the Free Software Foundation but is freely distributable.
The same holds for its supporting scripts (config.guess, config.sub,
ltmain.sh).  Another support script, install-sh, is copyright by X Consortium
but is also freely distributable.

The IJG distribution formerly included code to read and write GIF files.
To avoid entanglement with the Unisys LZW patent, GIF reading support has
been removed altogether, and the GIF writer has been simplified to produce
"uncompressed GIFs".  This technique does not use the LZW algorithm; the
resulting GIF files are larger than usual, but are readable by all standard
GIF decoders.

We are required to state that
    "The Graphics Interchange Format(c) is the Copyright property of
    CompuServe Incorporated.  GIF(sm) is a Service Mark property of
    CompuServe Incorporated."

The complete text can be found in README, supplied with the source.

libjpeg-turbo is licensed under a non-restrictive, BSD-style license
(see README.) The TurboJPEG/OSS wrapper (both C and Java versions) and
associated test programs bear a similar license, which is reproduced below:

Redistribution and use in source and binary forms, with or without
modification, are permitted provided that the following conditions are met:

- Redistributions of source code must retain the above copyright notice,
  this list of conditions and the following disclaimer.
- Redistributions in binary form must reproduce the above copyright notice,
  this list of conditions and the following disclaimer in the documentation
  and/or other materials provided with the distribution.
- Neither the name of the libjpeg-turbo Project nor the names of its
  contributors may be used to endorse or promote products derived from this
  software without specific prior written permission.

THIS SOFTWARE IS PROVIDED BY THE COPYRIGHT HOLDERS AND CONTRIBUTORS "AS IS",
AND ANY EXPRESS OR IMPLIED WARRANTIES, INCLUDING, BUT NOT LIMITED TO, THE
IMPLIED WARRANTIES OF MERCHANTABILITY AND FITNESS FOR A PARTICULAR PURPOSE
ARE DISCLAIMED.  IN NO EVENT SHALL THE COPYRIGHT HOLDERS OR CONTRIBUTORS BE
LIABLE FOR ANY DIRECT, INDIRECT, INCIDENTAL, SPECIAL, EXEMPLARY, OR
CONSEQUENTIAL DAMAGES (INCLUDING, BUT NOT LIMITED TO, PROCUREMENT OF
SUBSTITUTE GOODS OR SERVICES; LOSS OF USE, DATA, OR PROFITS; OR BUSINESS
INTERRUPTION) HOWEVER CAUSED AND ON ANY THEORY OF LIABILITY, WHETHER IN
CONTRACT, STRICT LIABILITY, OR TORT (INCLUDING NEGLIGENCE OR OTHERWISE)
ARISING IN ANY WAY OUT OF THE USE OF THIS SOFTWARE, EVEN IF ADVISED OF THE
POSSIBILITY OF SUCH DAMAGE.

The complete text can be found in README-turbo.txt, supplied with the source.
)TEXT",
	R"TEXT(Here is the copyright and license for libpng:

  libpng versions 1.2.6, August 15, 2004, through 1.5.2, March 31, 2011, are
  Copyright (c) 2004, 2006-2011 Glenn Randers-Pehrson, and are
  distributed according to the same disclaimer and license as libpng-1.2.5
  with the following individual added to the list of Contributing Authors

    Cosmin Truta

  libpng versions 1.0.7, July 1, 2000, through 1.2.5 - October 3, 2002, are
  Copyright (c) 2000-2002 Glenn Randers-Pehrson, and are
  distributed according to the same disclaimer and license as libpng-1.0.6
  with the following individuals added to the list of Contributing Authors

    Simon-Pierre Cadieux
    Eric S. Raymond
    Gilles Vollant

  and with the following additions to the disclaimer:

  There is no warranty against interference with your enjoyment of the
  library or against infringement.  There is no warranty that our
  efforts or the library will fulfill any of your particular purposes
  or needs.  This library is provided with all faults, and the entire
  risk of satisfactory quality, performance, accuracy, and effort is with
  the user.

  libpng versions 0.97, January 1998, through 1.0.6, March 20, 2000, are
  Copyright (c) 1998, 1999 Glenn Randers-Pehrson, and are
  distributed according to the same disclaimer and license as libpng-0.96,
  with the following individuals added to the list of Contributing Authors:

    Tom Lane
    Glenn Randers-Pehrson
    Willem van Schaik

  (Version 0.96 Copyright (c) 1996, 1997 Andreas Dilger)
  (Version 0.88 Copyright (c) 1995, 1996 Guy Eric Schalnat, Group 42, Inc.)

  Authors and maintainers:
  libpng versions 0.71, May 1995, through 0.88, January 1996: Guy Schalnat
  libpng versions 0.89c, June 1996, through 0.96, May 1997: Andreas Dilger
  libpng versions 0.97, January 1998, through 1.2.26 - April 2, 2008: Glenn
  See also "Contributing Authors", below.


  COPYRIGHT NOTICE, DISCLAIMER, and LICENSE:

  If you modify libpng you may insert additional notices immediately following
  this sentence.

  libpng versions 1.2.6, August 15, 2004, through 1.2.26, April 2, 2008, are
  Copyright (c) 2004, 2006-2008 Glenn Randers-Pehrson, and are
  distributed according to the same disclaimer and license as libpng-1.2.5
  with the following individual added to the list of Contributing Authors:

     Cosmin Truta

  libpng versions 1.0.7, July 1, 2000, through 1.2.5, October 3, 2002, are
  Copyright (c) 2000-2002 Glenn Randers-Pehrson, and are
  distributed according to the same disclaimer and license as libpng-1.0.6
  with the following individuals added to the list of Contributing Authors:

     Simon-Pierre Cadieux
     Eric S. Raymond
     Gilles Vollant

  and with the following additions to the disclaimer:

     There is no warranty against interference with your enjoyment of the
     library or against infringement.  There is no warranty that our
     efforts or the library will fulfill any of your particular purposes
     or needs.  This library is provided with all faults, and the entire
     risk of satisfactory quality, performance, accuracy, and effort is with
     the user.

  libpng versions 0.97, January 1998, through 1.0.6, March 20, 2000, are
  Copyright (c) 1998, 1999, 2000 Glenn Randers-Pehrson, and are
  distributed according to the same disclaimer and license as libpng-0.96,
  with the following individuals added to the list of Contributing Authors:

     Tom Lane
     Glenn Randers-Pehrson
     Willem van Schaik

  libpng versions 0.89, June 1996, through 0.96, May 1997, are
  Copyright (c) 1996, 1997 Andreas Dilger
  Distributed according to the same disclaimer and license as libpng-0.88,
  with the following individuals added to the list of Contributing Authors:

     John Bowler
     Kevin Bracey
     Sam Bushell
     Magnus Holmgren
     Greg Roelofs
     Tom Tanner

  libpng versions 0.5, May 1995, through 0.88, January 1996, are
  Copyright (c) 1995, 1996 Guy Eric Schalnat, Group 42, Inc.

  For the purposes of this copyright and license, "Contributing Authors"
  is defined as the following set of individuals:

     Andreas Dilger
     Dave Martindale
     Guy Eric Schalnat
     Paul Schmidt
     Tim Wegner

  The PNG Reference Library is supplied "AS IS".  The Contributing Authors
  and Group 42, Inc. disclaim all warranties, expressed or implied,
  including, without limitation, the warranties of merchantability and of
  fitness for any purpose.  The Contributing Authors and Group 42, Inc.
  assume no liability for direct, indirect, incidental, special, exemplary,
  or consequential damages, which may result from the use of the PNG
  Reference Library, even if advised of the possibility of such damage.

  Permission is hereby granted to use, copy, modify, and distribute this
  source code, or portions hereof, for any purpose, without fee, subject
  to the following restrictions:

  1. The origin of this source code must not be misrepresented.

  2. Altered versions must be plainly marked as such and
     must not be misrepresented as being the original source.

  3. This Copyright notice may not be removed or altered from
     any source or altered source distribution.

  The Contributing Authors and Group 42, Inc. specifically permit, without
  fee, and encourage the use of this source code as a component to
  supporting the PNG file format in commercial products.  If you use this
  source code in a product, acknowledgment is not required but would be
  appreciated.

  contrib/pngsuite:
  --------
  (c) Willem van Schaik, 1999, 2011

  Permission to use, copy, modify, and distribute these images for any
  purpose and without fee is hereby granted.
)TEXT",
	R"TEXT(This software is provided 'as-is', without any express or implied
warranty.  In no event will the authors be held liable for any damages
arising from the use of this software.

Permission is granted to anyone to use this software for any purpose,
including commercial applications, and to alter it and redistribute it
freely, subject to the following restrictions:

1. The origin of this software must not be misrepresented; you must not
   claim that you wrote the original software. If you use this software
   in a product, an acknowledgment in the product documentation would be
   appreciated but is not required.
2. Altered source versions must be plainly marked as such, and must not be
   misrepresented as being the original software.
3. This notice may not be removed or altered from any source distribution.

Jean-loup Gailly        Mark Adler
jloup@gzip.org          madler@alumni.caltech.edu

If you use the zlib library in a product, we would appreciate *not* receiving
lengthy legal documents to sign.  The sources are provided for free but without
warranty of any kind.  The library has been entirely written by Jean-loup
Gailly and Mark Adler; it does not include third-party code.

If you redistribute modified sources, we would appreciate that you include in
the file ChangeLog history information documenting your changes.  Please read
the FAQ for more information on the distribution of modified source versions.
)TEXT",
};
const int LICENSE_COUNT = sizeof(LICENSE_NAMES) / sizeof(LICENSE_NAMES[0]);
