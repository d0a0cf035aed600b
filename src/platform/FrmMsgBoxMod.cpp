/*
 * Builds and runs the program's modal message box: the style's low three bits pick the captions,
 * its bits 16, 32 and 64 the icon, and ACapo wraps the text before Impagina turns the label's
 * measured size into window, label and button places in twips. The constructor prepares
 * everything, MostraTesto wraps and measures, and Disponi lays out, adding a scroll area when the
 * text would not fit the screen's height. The pressed button's caption, mapped by RisultatoDi,
 * becomes the result; until then neither Escape nor the window manager closes the box.
 * MessaggiConFinestra runs it over the active window and returns that result.
 */
#include "FrmMsgBoxMod.h"

#include "Caratteri.h"
#include "Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <cmath>

namespace {

// Layout measures in twips: kSinistraIcona is both the icon's left edge and the margin right of
// the text, and kLatoCritico, the critical icon's side, also sets where the text begins.
constexpr double kSinistraIcona = 240;
constexpr double kLatoCritico = 432;
constexpr double kAltoEtichetta = 240;
constexpr double kLarghezzaBottone = 1335;
constexpr double kAltezzaBottone = 495;
constexpr double kSinistraBottone0 = 360;
constexpr double kSpazioBottoni = 283.5;

// A hidden square label in the icon's column holding the style's standard icon; with a frame the
// pixmap is 2 px smaller so it fits inside the one-pixel box lines. The constructor shows the one
// the style asks for.
QLabel* Icona(QWidget* genitore, QStyle::StandardPixmap quale, const char* nome, double alto,
              double lato, bool bordo) {
    auto* l = new QLabel(genitore);
    l->setObjectName(QLatin1String(nome));
    PosizionaTwips(l, kSinistraIcona, alto, lato, lato);
    l->setAlignment(Qt::AlignCenter);
    if (bordo) l->setFrameStyle(QFrame::Box | QFrame::Plain);
    const int px = Px(lato) - (bordo ? 2 : 0);
    l->setPixmap(genitore->style()->standardIcon(quale).pixmap(px, px));
    l->hide();
    return l;
}

} // namespace

// Only the low three bits count: 0, 6 and 7 all give a single "Ok".
QStringList FrmMsgBoxMod::Didascalie(int stile) {
    switch (stile & 7) {
    case 1:
        return {QStringLiteral("Ok"), QStringLiteral("Annulla")};
    case 2:
        return {QStringLiteral("Interrompi"), QStringLiteral("Riprova"), QStringLiteral("Ignora")};
    case 3:
        return {QStringLiteral("Si"), QStringLiteral("No"), QStringLiteral("Annulla")};
    case 4:
        return {QStringLiteral("Si"), QStringLiteral("No")};
    case 5:
        return {QStringLiteral("Riprova"), QStringLiteral("Annulla")};
    default:
        return {QStringLiteral("Ok")};
    }
}

// Each given line is cut repeatedly: n is the longest prefix that fits (at least one character,
// even if that alone is too wide), and the cut goes back to the last blank, dropping any run of
// blanks before it. For "ab cd" where only "ab c" fits, n is 4 and the blank at 2 gives the line
// "ab" and the rest "cd". A rest of one character is never split further.
QString FrmMsgBoxMod::ACapo(const QString& testo, const QFontMetrics& fm, int larghezza) {
    QStringList righe;
    const QStringList date = testo.split(QLatin1Char('\n'));
    for (const QString& data : date) {
        QString resto = data;
        while (resto.size() > 1 && fm.horizontalAdvance(resto) > larghezza) {
            // The longest beginning that fits.
            int n = 1;
            while (n < resto.size() && fm.horizontalAdvance(resto.left(n + 1)) <= larghezza)
                ++n;
            // Searching from n includes the character just past the fitting prefix, so a blank
            // right after it ends the line there.
            int taglio = static_cast<int>(resto.lastIndexOf(QLatin1Char(' '), n));
            while (taglio > 0 && resto.at(taglio - 1) == QLatin1Char(' '))
                --taglio;
            // A blank only at index 0 counts as none, since cutting there would give an empty
            // line.
            if (taglio > 0) {
                righe << resto.left(taglio);
                resto = resto.mid(taglio);
            } else {
                // With no usable blank a path is cut just after its last separator inside the
                // prefix; with none, or one at index 0, the prefix itself is taken.
                const int cartella =
                    static_cast<int>(std::max(resto.lastIndexOf(QLatin1Char('/'), n - 1),
                                              resto.lastIndexOf(QLatin1Char('\\'), n - 1)));
                const int fine = cartella > 0 ? cartella + 1 : n;
                righe << resto.left(fine);
                resto = resto.mid(fine);
            }
            // The blank the line broke at goes with the break.
            while (resto.startsWith(QLatin1Char(' ')))
                resto.remove(0, 1);
        }
        righe << resto;
    }
    return righe.join(QLatin1Char('\n'));
}

// The margins total 912 twips: the result is the design's 7788 twips in pixels, or less on a
// screen narrower than that plus the margins.
int FrmMsgBoxMod::LarghezzaTesto(int larghezzaSchermo) {
    // The design width less the icon's column and the margin on the right.
    const double margini = kSinistraIcona + kLatoCritico + kSinistraIcona;
    return std::min(Px(LarghezzaProgetto - margini), larghezzaSchermo - Px(margini));
}

// Ok gives 1, Annulla 2, Interrompi 3, Riprova 4, Ignora 5, Si 6, No 7; an unknown caption gives
// 0, the value closeEvent reads as no choice made.
int FrmMsgBoxMod::RisultatoDi(const QString& didascalia) {
    static const QStringList ordine = {QStringLiteral("Ok"),         QStringLiteral("Annulla"),
                                       QStringLiteral("Interrompi"), QStringLiteral("Riprova"),
                                       QStringLiteral("Ignora"),     QStringLiteral("Si"),
                                       QStringLiteral("No")};
    return static_cast<int>(ordine.indexOf(didascalia)) + 1;
}

ImpaginazioneMsgBox FrmMsgBoxMod::Impagina(double larghezzaEtichetta, double altezzaEtichetta,
                                           int bottoniVisibili, double larghezzaSchermo,
                                           double altezzaSchermo) {
    ImpaginazioneMsgBox r;
    r.sinistraEtichetta = kSinistraIcona + kLatoCritico;
    const double perTesto = std::round(r.sinistraEtichetta + larghezzaEtichetta + kSinistraIcona);
    // The button row's width adds 283.5-twip gaps, rounding each step: one button 1335, two 2954,
    // three 4573.
    double riga = kLarghezzaBottone;
    for (int i = 1; i < bottoniVisibili; ++i)
        riga = std::round(riga + kSpazioBottoni + kLarghezzaBottone);
    const double perBottoni = std::round(riga + 2 * kSinistraBottone0);

    // The window only shrinks from its design width.
    r.larghezza = LarghezzaProgetto;
    // The window takes the wider of what text and buttons need, never more than the design width;
    // when both need the same neither branch applies and the design width stays. Example: two
    // buttons and a 3000-twip label give perTesto 3912 and perBottoni 3674, so the box is 3912
    // wide.
    if (perBottoni < perTesto && r.larghezza > perTesto)
        r.larghezza = perTesto;
    else if (perTesto < perBottoni && r.larghezza > perBottoni)
        r.larghezza = perBottoni;
    if (r.larghezza > larghezzaSchermo) {
        r.larghezza = larghezzaSchermo;
        r.inAltoASinistra = true;
    }
    // Disponi repeats this sum to decide whether the text must scroll, so the two must change
    // together.
    r.altezza = kAltoEtichetta + altezzaEtichetta + kAltezzaBottone + 1417.5;
    if (r.altezza > altezzaSchermo) {
        r.altezza = altezzaSchermo;
        r.inAlto = true;
    }
    r.altoBottoni = kAltoEtichetta + altezzaEtichetta + 567;
    // The row is centred: in the example above the first button sits at (3912 - 2954) / 2 = 479.
    // All three slots get a place, hidden buttons included.
    r.sinistraBottoni[0] = (r.larghezza - riga) / 2;
    for (int i = 1; i < 3; ++i)
        r.sinistraBottoni[i] = r.sinistraBottoni[i - 1] + kLarghezzaBottone + kSpazioBottoni;
    return r;
}

FrmMsgBoxMod::FrmMsgBoxMod(const QString& testo, int stile, const QString& titolo,
                           QWidget* genitore)
    : QDialog(genitore, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("FrmMsgBoxMod"));
    setModal(true);
    resize(Px(LarghezzaProgetto), Px(AltezzaProgetto));

    const QFont carattere = CarattereComandi();
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("cmdMsgBox_%1").arg(i));
        b->setFont(carattere);
        b->setCursor(Qt::PointingHandCursor);
        b->setAutoDefault(true);
        // Provisional places: Disponi moves every button once the text is measured.
        PosizionaTwips(b, kSinistraBottone0 + i * 1680, 2160, kLarghezzaBottone, kAltezzaBottone);
        b->hide();
        // The result comes from the caption, not the button's index, so a caption means the same
        // result in every style; risultato_ is set before done so that closeEvent lets the box
        // close.
        connect(b, &QPushButton::clicked, this, [this, b] {
            risultato_ = RisultatoDi(b->text());
            done(risultato_);
        });
        cmdMsgBox[i] = b;
    }

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(carattere);
    Label1->setAlignment(Qt::AlignCenter);
    // Plain text, so markup characters in a message are shown as typed.
    Label1->setTextFormat(Qt::PlainText);
    Label1->move(Px(3600), Px(kAltoEtichetta));

    imgCritical =
        Icona(this, QStyle::SP_MessageBoxCritical, "imgCritical", 252, kLatoCritico, true);
    imgQuestion = Icona(this, QStyle::SP_MessageBoxQuestion, "imgQuestion", 240, 384, false);
    imgExclamation = Icona(this, QStyle::SP_MessageBoxWarning, "imgExclamation", 240, 384, false);
    imgInformation =
        Icona(this, QStyle::SP_MessageBoxInformation, "imgInformation", 240, 384, false);

    // Preparing: title, captions, icon, text.
    QString titoloFinestra = titolo;
    const QStringList didascalie = Didascalie(stile);
    bottoni_ = static_cast<int>(didascalie.size());
    for (int i = 0; i < bottoni_; ++i) {
        cmdMsgBox[i]->setText(didascalie.at(i));
        cmdMsgBox[i]->show();
    }
    // Any icon bits other than 16, 32 or 64, none included, give the exclamation icon and, without
    // a title, the warning title.
    switch (stile & 0x70) {
    case 16:
        imgCritical->show();
        break;
    case 32:
        imgQuestion->show();
        break;
    case 64:
        imgInformation->show();
        break;
    default:
        imgExclamation->show();
        if (titoloFinestra.isEmpty())
            titoloFinestra = QString(15, QLatin1Char(' ')) + QStringLiteral("ATTENZIONE !");
        break;
    }
    setWindowTitle(titoloFinestra);
    testo_ = testo;
    // Windows line ends become single breaks before ACapo splits on them.
    testo_.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    MostraTesto();
    // The index is 0 or 1: the second button is default only when the style asks and it is shown.
    QPushButton* predefinito = cmdMsgBox[(stile & StileMsg::SecondoPredefinito) && bottoni_ > 1];
    predefinito->setDefault(true);
    predefinito->setFocus();
}

void FrmMsgBoxMod::ImpostaCarattereTesto(const QFont& carattere) {
    Label1->setFont(carattere);
    MostraTesto();
}

void FrmMsgBoxMod::MostraTesto() {
    // A line wider than the box goes on the next one: the box keeps its width and grows in
    // height, so that no word is cut at its edges.
    const QScreen* schermo = screen() ? screen() : QGuiApplication::primaryScreen();
    // Without any screen a width of 1920 pixels is assumed.
    const int schermoL = schermo ? schermo->availableGeometry().width() : 1920;
    Label1->setText(ACapo(testo_, Label1->fontMetrics(), LarghezzaTesto(schermoL)));
    // adjustSize makes the label exactly as big as the wrapped text, which is what Disponi
    // measures.
    Label1->adjustSize();
    Disponi();
}

void FrmMsgBoxMod::Disponi() {
    const QScreen* schermo = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect area = schermo ? schermo->availableGeometry() : QRect(0, 0, 1920, 1080);
    int larghezzaTesto = Label1->width();
    int altezzaTesto = Label1->height();
    ImpaginazioneMsgBox r = Impagina(TwipsDaPx(larghezzaTesto), TwipsDaPx(altezzaTesto), bottoni_,
                                     TwipsDaPx(area.width()), TwipsDaPx(area.height()));
    // Taller than the screen (with room for the window's frame): the text scrolls in its
    // place, at the height that fits, and the buttons stay in sight below it.
    constexpr int kCornice = 48;
    const int intorno = Px(kAltoEtichetta + kAltezzaBottone + 1417.5); // as Impagina adds
    // eccesso is how many pixels the whole window (text, fixed parts and 48 px for the frame)
    // would exceed the screen's available height.
    if (const int eccesso = intorno + altezzaTesto + kCornice - area.height(); eccesso > 0) {
        // Made once and kept: a later call with a shorter text still lays it out inside the area.
        // Making Label1 its widget moves the label into it.
        if (!scorrimento_) {
            scorrimento_ = new QScrollArea(this);
            scorrimento_->setObjectName(QStringLiteral("scrTesto"));
            scorrimento_->setFrameShape(QFrame::NoFrame);
            scorrimento_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            scorrimento_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            scorrimento_->viewport()->setAutoFillBackground(false);
            scorrimento_->setWidgetResizable(false);
            scorrimento_->setWidget(Label1);
            scorrimento_->setFocusPolicy(Qt::NoFocus);
            scorrimento_->show();
        }
        // The visible text shrinks by the excess but keeps at least three lines; the scroll bar's
        // width is added so it covers no text, and the layout is computed again from these sizes.
        altezzaTesto = std::max(Label1->fontMetrics().lineSpacing() * 3, altezzaTesto - eccesso);
        larghezzaTesto += scorrimento_->verticalScrollBar()->sizeHint().width();
        r = Impagina(TwipsDaPx(larghezzaTesto), TwipsDaPx(altezzaTesto), bottoni_,
                     TwipsDaPx(area.width()), TwipsDaPx(area.height()));
    }
    if (scorrimento_)
        scorrimento_->setGeometry(Px(r.sinistraEtichetta), Px(kAltoEtichetta), larghezzaTesto,
                                  altezzaTesto);
    else
        Label1->move(Px(r.sinistraEtichetta), Px(kAltoEtichetta));
    for (int i = 0; i < 3; ++i)
        cmdMsgBox[i]->move(Px(r.sinistraBottoni[i]), Px(r.altoBottoni));
    setFixedSize(Px(r.larghezza), Px(r.altezza));
    // Too wide or too tall for the screen, the box goes to the available area's left or top edge,
    // on that axis only.
    if (r.inAltoASinistra) move(area.left(), y());
    if (r.inAlto) move(x(), area.top());
}

void FrmMsgBoxMod::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Each time the box is shown it beeps.
    QApplication::beep();
}

void FrmMsgBoxMod::closeEvent(QCloseEvent* e) {
    // Closing from the window manager is refused unless a button chose.
    if (risultato_ == 0) e->ignore();
}

int MessaggiConFinestra::MostraMessaggio(const QString& testo, int stile, const QString& titolo,
                                         std::optional<QPoint> posizione) {
    FrmMsgBoxMod finestra(testo, stile, titolo, QApplication::activeWindow());
    if (posizione) finestra.move(*posizione);
    finestra.exec();
    return finestra.Risultato();
}

int MessaggiConFinestra::MostraMessaggioInCarattere(const QString& testo, int stile,
                                                    const QString& titolo,
                                                    const QString& carattere) {
    FrmMsgBoxMod finestra(testo, stile, titolo, QApplication::activeWindow());
    QFont f;
    // A font description QFont cannot parse leaves the text in the commands' font.
    if (f.fromString(carattere)) finestra.ImpostaCarattereTesto(f);
    finestra.exec();
    return finestra.Risultato();
}
