#pragma once

#include <QMarginsF>
#include <QString>
#include <memory>

class QPagedPaintDevice;
class QPrinter;
class QTextCursor;
class QTextDocument;
class QWidget;

// Where a document is printed. The program asks through the system's printer dialog
// (real printers, and printing to a PDF file); tests print to a PDF file with no dialog.
class Stampante {
  public:
    virtual ~Stampante() = default;
    // A fresh printer, at high resolution, with "only the selection" preset when there
    // is one and "everything" otherwise. nullptr when the user cancels. The printer
    // belongs to the Stampante and lives until the next call.
    virtual QPrinter* Scegli(QWidget* genitore, bool conSelezione) = 0;
};

class StampanteDiSistema final : public Stampante {
  public:
    StampanteDiSistema();
    ~StampanteDiSistema() override;
    QPrinter* Scegli(QWidget* genitore, bool conSelezione) override;

  private:
    std::unique_ptr<QPrinter> stampante_;
};

// Prints to a PDF file without asking, choosing as the dialog's preset would.
class StampanteSuPdf final : public Stampante {
  public:
    explicit StampanteSuPdf(QString percorso);
    ~StampanteSuPdf() override;
    QPrinter* Scegli(QWidget* genitore, bool conSelezione) override;

    QString percorso;
    bool annulla = false; // behave as a cancelled dialog
    int richieste = 0;    // times the dialog would have been shown

  private:
    std::unique_ptr<QPrinter> stampante_;
};

// Prints the document paginated on the printer's page, or only the cursor's selection
// when the printer asks for the selection and there is one. 0, or the program's error
// number when the printer cannot be used.
int StampaDocumento(const QTextDocument& documento, const QTextCursor& selezione,
                    QPrinter& stampante);

// Paints a whole document on a paged device (a printer, a PDF writer), laid out in screen
// units as the editor shows it and scaled to the device; the document's margin is cleared.
// Each page carries its lines only, and "pagina k di n" centred in the bottom margin.
// 0, or the program's error number when the device cannot be used.
int DisegnaDocumentoPaginato(QTextDocument& documento, QPagedPaintDevice& dispositivo);
// "pagina 2 di 5".
QString NumeroDiPagina(int pagina, int pagine);
// The margins of the minutes' A4 page, in millimetres: printed and archived alike.
QMarginsF MarginiPaginaMm();
