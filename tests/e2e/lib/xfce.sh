# shellcheck shell=bash
# Xfce's panel (xfce4-panel) with its tray plugin, as Xfce users have it: one panel along the
# top of the screen, an expanding separator and the tray at its right end. The tray plugin is
# both a StatusNotifierItem host (with the watcher, on the session bus) and an XEmbed tray.

# The panel's strip of the screen, and its height in the configuration below.
E2E_XFCE_STRIP=1024x32+0+0

# e2e_start_xfce_panel: the panel on the case's X server and session bus (start both first).
e2e_start_xfce_panel() {
    e2e_require xfce4-panel
    local folder=$E2E_TMP/config/xfce4/xfconf/xfce-perchannel-xml
    mkdir -p "$folder"
    cat >"$folder/xfce4-panel.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=6;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="32"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
        <value type="int" value="2"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="separator">
      <property name="expand" type="bool" value="true"/>
      <property name="style" type="uint" value="0"/>
    </property>
    <property name="plugin-2" type="string" value="systray"/>
  </property>
</channel>
XML
    # There is no window manager here; the panel would wait for one.
    e2e_desktop_exec xfce4-panel --disable-wm-check >"$E2E_TMP/panel.log" 2>&1 &
    E2E_PANEL_PID=$!
    e2e_wait_until 30 "Xfce's panel to start its tray" e2e_xfce_tray_ready
}

# The tray plugin is up once it has registered as the StatusNotifierItem host.
e2e_xfce_tray_ready() {
    kill -0 "$E2E_PANEL_PID" 2>/dev/null || e2e_fail "xfce4-panel ended: $(cat "$E2E_TMP/panel.log")"
    [[ $(e2e_watcher_property IsStatusNotifierHostRegistered) == *true* ]]
}

# Visible windows of the tray plugin, which runs in a process of its own: its place in the
# panel, and its menu while one is open.
e2e_xfce_plugin_windows() {
    { e2e_xdotool search --onlyvisible --classname wrapper-2.0 2>/dev/null || true; } | wc -l
}
