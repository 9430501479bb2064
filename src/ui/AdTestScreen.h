// The developer ad panel on the main interface, the hidden tap area that opens it, and the
// main interface's banner request.
#pragma once

namespace engine {
class Transform;
}
class ADTestPanel;
class MainUI;

// Builds on the canvas the developer ad panel (hidden, drawn over the other panels) and, in
// the top right corner of the settings card, an invisible area carrying ADTest whose eleven
// quick taps open it; the canvas also asks for the banner at its start (ShowBannerStart).
// Call it after the other panels are built.
ADTestPanel* BuildAdTestScreen(engine::Transform& canvas, MainUI& ui);
