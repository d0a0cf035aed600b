/*
 * Asks for the file name under which the condominium in hand is saved and writes it through
 * ScriviCondominio. An event filter checks each key typed in the name box: forbidden characters
 * and an invalid first character are refused with a warning. On Registra the name is cleaned,
 * checked, and the files it would replace are kept first when it names another condominium. Only
 * after a successful write does the condominium take the new name and the window close accepted.
 */
#include "FRDC.h"

#include "AccessoFile.h"
#include "Caratteri.h"
#include "ComandiSospesi.h"
#include "FunStrin.h"
#include "MDQRV.h"
#include "MSQRV.h"
#include "NomeFileCondominio.h"
#include "Twips.h"

#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace {
// "Registrazione del condominio"
constexpr const char* kTitolo = "43}xO^@I#33393830a+v|L07MZR'%<3131lc";
} // namespace

QString FRDC::Titolo() {
    return DecodificaTesto(QLatin1String(kTitolo));
}

FRDC::FRDC(ServiziProgramma& servizi, const Percorsi& percorsi, CondominioInMano& condominio,
           bool modifica, QWidget* genitore)
    : FinestraZelmora(*servizi.messaggi, servizi.Clic(), genitore), servizi_(servizi),
      percorsi_(percorsi), condominio_(condominio), modifica_(modifica) {
    setObjectName(QStringLiteral("FRDC"));
    setWindowTitle(Titolo());
    // Sets the window's size in twips, 8040 by 3300.
    ImpostaDimensioniTwips(8040, 3300);

    txtDescrizioneCondominio = new QPlainTextEdit(this);
    txtDescrizioneCondominio->setObjectName(QStringLiteral("txtDescrizioneCondominio"));
    txtDescrizioneCondominio->setReadOnly(true);
    txtDescrizioneCondominio->setFrameShape(QFrame::NoFrame);
    txtDescrizioneCondominio->setFocusPolicy(Qt::NoFocus);
    txtDescrizioneCondominio->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtDescrizioneCondominio->setFont(CarattereComandi());
    txtDescrizioneCondominio->viewport()->setAutoFillBackground(false);
    txtDescrizioneCondominio->setStyleSheet(QStringLiteral("background: transparent"));
    PosizionaTwips(txtDescrizioneCondominio, 240, 120, 7560, 900);
    // A read-only, frameless and transparent box that shows the condominium's address lines above
    // the name field.
    txtDescrizioneCondominio->setPlainText(TestoIndirizzo(condominio_.RigheCondominio));
    txtDescrizioneCondominio->setAccessibleName(QStringLiteral("Condominio"));

    Frame1 = new QGroupBox(QStringLiteral("Nome file condominio "), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFont(CarattereComandi());
    PosizionaTwips(Frame1, 240, 1140, 7560, 960);

    txtNomeFileCondominio = new QLineEdit(Frame1);
    txtNomeFileCondominio->setObjectName(QStringLiteral("txtNomeFileCondominio"));
    txtNomeFileCondominio->setFont(CarattereComandi());
    // Keeps both files' names within what every file system takes.
    txtNomeFileCondominio->setMaxLength(120);
    PosizionaTwips(txtNomeFileCondominio, 240, 420, 7080, 400);
    // Sends the name box's key presses through eventFilter, so CarattereDigitato can refuse them
    // before the box inserts them.
    txtNomeFileCondominio->installEventFilter(this);
    // The name goes into the meetings' names, which the working files store.
    AccettaSolo1252(txtNomeFileCondominio);

    static const char* const didascalie[] = {"Registra", "Annulla"};
    for (int i = 0; i < 2; ++i) {
        auto* b = NuovoComando(this, QStringLiteral("cmdRegistraAnnulla_%1").arg(i),
                               QString::fromUtf8(didascalie[i]));
        PosizionaTwips(b, 240 + i * 2040, 2340, 1800, 600);
        connect(b, &QPushButton::clicked, this, [this, i] { Premi(i); });
        cmdRegistraAnnulla[i] = b;
    }
    cmdRegistraAnnulla[Registra]->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
}

void FRDC::showEvent(QShowEvent* e) {
    FinestraZelmora::showEvent(e);
    // The name is filled and selected on the first show only, so showing the window again leaves
    // what was typed.
    if (!primaVolta_) return;
    primaVolta_ = false;
    txtNomeFileCondominio->setText(condominio_.NomeCondominio);
    txtNomeFileCondominio->setFocus();
    txtNomeFileCondominio->selectAll();
}

void FRDC::Avvisa(const QString& testo) {
    Messaggio(testo, StileMsg::Esclamazione, QString());
    txtNomeFileCondominio->setFocus();
}

bool FRDC::CarattereDigitato(QChar c) {
    if (CarattereVietato(c)) {
        Avvisa(MessaggioCarattereNonAmmesso(c));
        return false;
    }
    // The first-character rule applies only while the cleaned name is empty. Once a valid initial
    // is in the box, later characters face only the forbidden-character check.
    if (PulisciStringa(txtNomeFileCondominio->text()).isEmpty() && !InizialeValida(c)) {
        Avvisa(MessaggioIniziale(true));
        return false;
    }
    return true;
}

bool FRDC::eventFilter(QObject* o, QEvent* e) {
    if (o != txtNomeFileCondominio || e->type() != QEvent::KeyPress)
        return FinestraZelmora::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    QChar c;
    // Backspace and Enter are passed on as the codes 8 and 13, so CarattereDigitato sees them like
    // typed characters. Keys with no text, and Ctrl combinations, go to the box unchecked.
    if (k->key() == Qt::Key_Backspace)
        c = QChar(8);
    else if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
        c = QChar(13);
    else if (!k->text().isEmpty() && !(k->modifiers() & Qt::ControlModifier))
        c = k->text().at(0);
    else
        return false; // no character: arrows, shortcuts
    // Returning true swallows the key, so a refused character never reaches the box.
    if (!CarattereDigitato(c)) return true;
    // Enter types nothing in a one-line box.
    return c.unicode() == 13;
}

void FRDC::Premi(int indice) {
    if (indice == Annulla) {
        Chiudi();
        return;
    }
    // The cleaned name is written back into the box, so the user sees the name that gets checked
    // and saved.
    const QString nome = PulisciStringa(txtNomeFileCondominio->text());
    txtNomeFileCondominio->setText(nome);
    // ControllaNomeFile returns the refusal text, and an empty text means the name is accepted.
    if (const QString rifiuto = ControllaNomeFile(nome); !rifiuto.isEmpty()) {
        Avvisa(rifiuto);
        return;
    }
    bool scritti = false;
    // copia starts as an empty string that is present, so saving in place goes straight to the
    // write and shows no kept-copy message. An empty optional from ConservaCondominio stops the
    // write, and a non-empty path means old files were moved aside.
    std::optional<QString> copia = QString();
    {
        ComandiSospesi sospesi{cmdRegistraAnnulla[0], cmdRegistraAnnulla[1]};
        // Another condominium saved under a name in use (an import, a new one): the files it
        // replaces are kept first. The condominium being modified is simply saved again.
        const bool stesso = modifica_ && nome == PulisciStringa(condominio_.NomeCondominio);
        if (!stesso) copia = ConservaCondominio(servizi_, percorsi_, nome);
        // The two files as one step; a failure is reported by the writer.
        if (copia) scritti = ScriviCondominio(servizi_, percorsi_, condominio_, nome);
    }
    // The note about the kept copy shows only if the new files were written too.
    if (scritti && !copia->isEmpty())
        Messaggio(QStringLiteral("Il condominio %1 esisteva già: i suoi dati precedenti sono "
                                 "conservati nella cartella")
                          .arg(nome) +
                      QStringLiteral("\r\n") + QDir::toNativeSeparators(*copia),
                  StileMsg::Informazione, QString());
    if (!scritti) {
        // The writer has reported it; nothing typed is lost.
        txtNomeFileCondominio->setFocus();
        return;
    }
    // The condominium in hand is now the one saved under this name.
    condominio_.NomeCondominio = nome;
    Chiudi(QDialog::Accepted);
}
