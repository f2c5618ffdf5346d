#pragma once
// Declares the popups' console commands: "generic" (title, text, buttonText) and "shop".
void RegisterPopupConsoleCommands();
