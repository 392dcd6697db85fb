#pragma once

// Project settings read by the debugger. ProjectSettings is not available to
// this layer yet, so each setting is read here, in one place, and answers its
// declared default until then.
namespace DebuggerSettings {

// "network/limits/debugger/max_queued_messages"
inline int max_queued_messages() { return 2048; }

} // namespace DebuggerSettings
