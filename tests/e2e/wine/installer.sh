#!/usr/bin/env bash
# The installer under Wine, as a user without administrator rights runs it: a silent install
# with the logon shortcut puts the program under the user's local application data, a Start
# menu entry, the Startup shortcut and an uninstall entry carrying the version; the installed
# program runs with its settings in the user's application data; the silent uninstall removes
# all it installed and leaves those settings.
#   installer.sh INSTALLER.exe PREFIX
source "$(dirname "$0")/lib/harness.sh"
installer=${1:?the installer}
wine_begin - "$2"

user_dir=$WINEPREFIX/drive_c/users/$(id -un)
installed=$user_dir/AppData/Local/Programs/zelkTask
start_menu="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\zelkTask'
E2E_CONFIG=$user_dir/AppData/Roaming/Zelk/Zelk.cfg

wine_start_desktop
wine_run "$(realpath "$installer")" /S /STARTUP || e2e_fail "the installer ended with code $?"
for file in zelktask.exe Uninstall.exe Qt6Core.dll platforms/qwindows.dll \
    iconengines/qsvgicon.dll; do
    [[ -f $installed/$file ]] || e2e_fail "the installer put no $file into $installed"
done
[[ -f $start_menu/zelkTask.lnk ]] || e2e_fail "no Start menu entry"
[[ -f $start_menu/StartUp/zelkTask.lnk ]] || e2e_fail "no shortcut in the Startup folder"
wine_output reg query "$uninstall_key" /v DisplayVersion | grep -q 'REG_SZ *1\.0\.0\.19$' ||
    e2e_fail "the uninstall entry does not carry the version 1.0.0.19"

# The installed program keeps its settings in the user's application data.
printf '[Scheduler]\nEnabled=1\n' | e2e_write_config
e2e_start_program "$(wine_windows_path "$installed/zelktask.exe")"
e2e_click_icon
e2e_wait_for_value Scheduler Enabled 0
e2e_open_menu
e2e_menu_keys Up Return
e2e_wait_for_exit 15

# The uninstaller runs from a copy of itself in the temporary folder, so its end is awaited
# through what it removes.
wine_run "$(wine_windows_path "$installed/Uninstall.exe")" /S || e2e_fail "the uninstaller failed"
e2e_wait_until 30 "the uninstaller to remove the program folder" test ! -e "$installed"
[[ ! -e $start_menu/zelkTask.lnk ]] || e2e_fail "the Start menu entry is left"
[[ ! -e $start_menu/StartUp/zelkTask.lnk ]] || e2e_fail "the Startup shortcut is left"
wine_output reg query "$uninstall_key" >/dev/null 2>&1 && e2e_fail "the uninstall entry is left"
e2e_config_has Scheduler Enabled 0 || e2e_fail "the user's settings were not left as they were"
e2e_pass
