/*
 * Checks CConnectionIndicator, which turns one connected flag per timer tick into an icon and
 * string ids. While disconnected, the icon alternates with no icon on each tick, and both texts
 * report that no spectrometer is connected. While connected, the pane text says connected, and the
 * Ready message appears only on the first connected tick after a disconnected one.
 */
#include <gtest/gtest.h>

#include "res/string_ids.h"
#include "shell/model/connection_indicator.h"

TEST(ConnectionIndicator, DisconnectedBlinksAndSaysNoSpectrometerEveryTick) {
  CConnectionIndicator indicator;
  // The blinking starts with the icon shown, then alternates with no icon.
  const ConnectionIcon expected[] = {ConnectionIcon::Disconnected, ConnectionIcon::None, ConnectionIcon::Disconnected,
                                     ConnectionIcon::None};
  for (const ConnectionIcon icon : expected) {
    const ConnectionIndication shown = indicator.Tick(false);
    EXPECT_EQ(shown.icon, icon);
    EXPECT_EQ(shown.paneTextId, IDS_STATE_DISCONNECTED);
    // The message is repeated on every disconnected tick, not only on the first.
    EXPECT_EQ(shown.messageTextId, IDS_NO_SPECTROMETER_CONNECTED);
  }
}

TEST(ConnectionIndicator, ReadyOnlyOnTheFirstConnectedTickAfterADisconnectedOne) {
  CConnectionIndicator indicator;
  // At start the remembered state is connected: no "Ready".
  ConnectionIndication shown = indicator.Tick(true);
  EXPECT_EQ(shown.icon, ConnectionIcon::Connected);
  EXPECT_EQ(shown.paneTextId, IDS_STATE_CONNECTED);
  EXPECT_FALSE(shown.messageTextId.has_value());

  (void)indicator.Tick(false);
  (void)indicator.Tick(false);
  // Two disconnected ticks followed by a connected one bring Ready exactly once.
  shown = indicator.Tick(true);
  EXPECT_EQ(shown.messageTextId, IDS_STATUS_READY);
  EXPECT_FALSE(indicator.Tick(true).messageTextId.has_value());

  // A new disconnection starts its blinking with the icon shown.
  EXPECT_EQ(indicator.Tick(false).icon, ConnectionIcon::Disconnected);
}
