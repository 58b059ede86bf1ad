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

# Keeps the desktop's caches in step where the tools and the caches exist. Only a cache already kept
# is refreshed: without one the desktop reads the folder itself (the entry declares no file types),
# and a cache we created would go stale at the next install of anything else. A missing tool is no
# failure.
refresh_desktop_caches()
{
    if [ -f "$data_home/applications/mimeinfo.cache" ] && command -v update-desktop-database > /dev/null; then
        update-desktop-database -q "$data_home/applications" 2> /dev/null || true
    fi
    if [ -f "$icon_theme/icon-theme.cache" ] && command -v gtk-update-icon-cache > /dev/null; then
        gtk-update-icon-cache -q -t -f "$icon_theme" 2> /dev/null || true
    fi
    # The folder's time tells icon loaders to look again.
    if [ -d "$icon_theme" ]; then touch "$icon_theme" 2> /dev/null || true; fi
}
