# The shared windows every card opens, and the base of the customer and supplier cards.
target_sources(quadrivo_gui PRIVATE CardAttachments.cpp CardPrintCommands.cpp ContactCard.cpp ExportGridModel.cpp
               ExportWindow.cpp ListPrint.cpp RepeatQuestion.cpp ResultListModel.cpp ResultsPanel.cpp SearchServices.cpp
               Services.cpp SummaryListServices.cpp SummaryListWindow.cpp
               TfrmAllegaCartella.cpp TfrmImportaMagazzino.cpp TfrmTrova.cpp)
