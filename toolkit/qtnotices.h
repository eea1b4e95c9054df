// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Keeps off standard error the notices that Qt 6.8 writes there about other
// programs' requests, which Qt 6.4 kept for its debug output.
namespace tk {

// Installed first thing in main(). Every other message goes on as Qt would
// write it. The notices kept back, each harmless and beyond the user's reach:
// - the accessibility bridge asked by a screen reader or a test about an
//   object that has gone (a thought once answered): "Could not find
//   accessible on path";
// - the bridge asked for a kind of event it does not know: "Subscription
//   string not handled" (Orca 48 asks for "Window:Destroy:");
// - the Wayland plugin told by the compositor that the text box's window
//   lost the keyboard after the window has gone: "Got leave event for surface
//   0x0".
void keepQtNoticesOffStandardError();

}  // namespace tk
