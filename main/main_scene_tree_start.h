#pragma once

// The preparation of the scene tree when it is the main loop: debug options,
// sub-window embedding, autoloads, the root window's game settings and the
// game's main scene.

#include "core/string/ustring.h"
#include "main/main_doctool.h"

class SceneTree;
class Window;

// What the command line and the project gave the start.
struct MainStartOptions {
	String game_path;
	String script;
	String positional_arg;
	MainDocToolOptions doc;
	// Set once a window icon was applied.
	bool has_icon = false;
};

// Prepares the tree and starts the game in it. Answers -1 when the start goes
// on, otherwise the value the start returns at once (after the script
// documentation tool, with the main loop deleted so that the process ends).
int main_start_scene_tree(SceneTree *p_tree, MainStartOptions &r_options);

// Whether the root window embeds sub-windows: asked with "--single-window",
// by a game's project setting, or by a display server without sub-windows.
bool main_embeds_subwindows();

// Creates the project's autoloads, registers the singleton ones as global
// constants of every script language and adds them to the root once all of
// them exist.
void main_add_autoloads(SceneTree *p_tree);

// Gives the root window the project's stretch, GUI and canvas texture settings.
void main_apply_game_window_settings(Window *p_root);

// Gives the display server the project's icon, the native one first, unless
// an icon was applied already.
void main_apply_window_icon(MainStartOptions &r_options);

// The game path as a project path: relative paths are taken from the current
// folder. Fails only when no file-system accessor can be made.
Error main_localize_game_path(const String &p_game_path, String &r_local_path);
