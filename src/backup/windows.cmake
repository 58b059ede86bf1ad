target_sources(quadrivo_gui PRIVATE BackgroundTask.cpp BackupTriggers.cpp TfrmCopieSicurezza.cpp)
