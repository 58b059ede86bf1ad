# Sourced by install.sh and uninstall.sh: what an installation for one user consists of.
# shellcheck shell=bash disable=SC2034

# The desktop's name for the program: menu entry, icon and catalogue entry (CMakeLists.txt names the
# same id for the build).
app_id=it.quadrivo.Quadrivo

# The program's own files in the program folder: replaced by every install, removed by uninstall.
program_files=(quadrivo quadrivo-tool quadrivo-tool-pdf Guida.pdf Avviso.mp3)
# The supplied first-access password file: copied only where none is there, never removed (it may
# hold the user's own password).
password_file=unins000.dll

data_home=${XDG_DATA_HOME:-$HOME/.local/share}
desktop_entry=$data_home/applications/$app_id.desktop
metainfo_file=$data_home/metainfo/$app_id.metainfo.xml
icon_theme=$data_home/icons/hicolor
icon_files=("scalable/apps/$app_id.svg" "48x48/apps/$app_id.png" "128x128/apps/$app_id.png" "256x256/apps/$app_id.png")

# Keeps the desktop's caches in step where the tools and the caches exist; a desktop without them
# reads the folders directly, so a missing tool is no failure.
refresh_desktop_caches()
{
    if command -v update-desktop-database > /dev/null; then
        update-desktop-database -q "$data_home/applications" 2> /dev/null || true
    fi
    # An icon cache is only refreshed where one is already kept: without one, the desktop scans the
    # folder itself, and a cache we created would go stale at the next install of anyone else.
    if [ -f "$icon_theme/icon-theme.cache" ] && command -v gtk-update-icon-cache > /dev/null; then
        gtk-update-icon-cache -q -t -f "$icon_theme" 2> /dev/null || true
    fi
    if [ -d "$icon_theme" ]; then touch "$icon_theme" 2> /dev/null || true; fi
}
