#pragma once
// How popups pause play through the game context's GameState. In place writes isPause on the
// existing component, so no game-state event reaches its listeners and the head-up display keeps
// its look; a replace raises the event. The flag is one boolean, not a count: the first popup to
// clear it resumes play for every popup still open. Without a GameState (a popup shown outside a
// run) nothing changes.
class PopupPause {
public:
    static void SetInPlace(bool isPause);
    static void Replace(bool isPause);
};
