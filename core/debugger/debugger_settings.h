#pragma once

// Project settings read by the debugger. ProjectSettings is not available to
// this layer yet, so each setting is read here, in one place, and answers its
// declared default until then.
namespace DebuggerSettings {

// "network/limits/debugger/max_queued_messages"
inline int max_queued_messages() { return 2048; }
// "network/limits/debugger/max_chars_per_second"
inline int max_chars_per_second() { return 32768; }
// "network/limits/debugger/max_errors_per_second"
inline int max_errors_per_second() { return 400; }
// "network/limits/debugger/max_warnings_per_second"
inline int max_warnings_per_second() { return 400; }

} // namespace DebuggerSettings
