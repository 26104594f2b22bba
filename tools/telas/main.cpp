// Renders the main form and the screens around it to PNG files, so that their look can be checked by eye:
// the first start and the login dialogs, the main form in every edition and on every workstation at
// 1280x800 and 1024x768, an open menu with its highlighted item, and the visual controls.
//
//     valdora-telas [folder]    (default: valdora-telas in the temp folder)
//
// It works on a data folder of its own (a temporary root) and runs offscreen unless QT_QPA_PLATFORM says
// otherwise.
#include "core/Acesso.h"
#include "core/Auto0000.h"
#include "core/MenuPrincipal.h"
#include "core/PrimeiroAcesso.h"
#include "core/Registry.h"
#include "core/SharedTables.h"
#include "core/controls/AlignEdit.h"
#include "core/controls/Balloon.h"
#include "core/controls/ButtonComps.h"
#include "core/controls/DBDate.h"
#include "core/controls/Feedback.h"
#include "core/controls/MPGifImg.h"
#include "core/controls/MyLabelTes.h"
#include "core/controls/Toggler.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/PageControl.h"
#include "platform/win/Paths.h"
#include "printers/tools/AutoMapa.h"
#include "printers/tools/ConfBema.h"
#include "printers/tools/ConfUrano.h"
#include "printers/tools/Registro.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

// Set by main before the first picture; every file name is resolved against it.
QDir g_pasta;
// Pictures that could not be made or saved. The run carries on after a failure, and main turns a
// count above zero into exit code 1.
int g_falhas = 0;

// Saves one image and prints its path on standard output. A null image counts as a failure, just
// like a failed save.
void grava(const QImage& imagem, const QString& nome) {
    const QString arquivo = g_pasta.filePath(nome + QStringLiteral(".png"));
    if (imagem.isNull() || !imagem.save(arquivo)) {
        std::fprintf(stderr, "não foi possível gravar %s\n", qPrintable(arquivo));
        ++g_falhas;
        return;
    }
    std::printf("%s\n", qPrintable(arquivo));
}

// Shows the widget, lets pending layout and paint events run, then grabs it and passes the image
// to the overload above. The widget is left visible, so hiding or deleting it is up to the caller.
void grava(QWidget& w, const QString& nome, int escala = 1) {
    w.show();
    QApplication::processEvents();
    QImage imagem = w.grab().toImage();
    // Small controls are enlarged so that single pixels can be seen.
    if (escala > 1)
        imagem = imagem.scaled(imagem.size() * escala, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    grava(imagem, nome);
}

// Sets one field of a table used as a single row: the row is appended if the table is empty,
// otherwise edited. Two calls on the same table therefore fill two fields of one row, as
// ferramentasImpressora does with IMPRESSORA and MENS_PROM.
void umaLinha(bde::Table* t, const char* campo, const QString& valor) {
    if (!t->Active()) t->Open();
    if (t->IsEmpty())
        t->Append();
    else
        t->Edit();
    t->FieldByName(QLatin1String(campo)).SetAsString(valor);
    t->Post();
}

QString nomeDeArquivo(QString texto) {
    // Decomposition splits an accented letter into its base letter and a combining mark; the mark
    // lies above 127 and is dropped below. "Máquina 01" becomes "maquina-01".
    texto = texto.normalized(QString::NormalizationForm_D);
    QString out;
    for (const QChar c : texto)
        if (c.unicode() < 128 && c.isLetterOrNumber())
            out += c.toLower();
        else if (c == QLatin1Char(' '))
            out += QLatin1Char('-');
    return out;
}

// The first start's dialog and the login, as they come up on a fresh folder.
void dialogosDeEntrada() {
    core::TT_Inicial principal;
    principal.FormCreate();
    // Queued before PrimeiroAcesso is called, because the modal dialog holds up this function
    // until it closes. The timer fires inside the dialog's own event loop, where the dialog can be
    // found as the active modal widget.
    QTimer::singleShot(0, [] {
        QWidget* d = QApplication::activeModalWidget();
        if (!d) return;
        for (auto* e : d->findChildren<QLineEdit*>()) {
            if (e->objectName() == QLatin1String("Edit_razao"))
                e->setText(QStringLiteral("Loja Modelo Ltda"));
            if (e->objectName() == QLatin1String("Edit_usuario")) e->setText(QStringLiteral("GERENTE"));
        }
        grava(*d, QStringLiteral("primeiro-acesso"));
        // Nobody is there to answer the dialog; without this close the run would wait on it.
        d->close();
    });
    core::PrimeiroAcesso(principal);

    // Shown as a plain window by grava, with no modal loop, so it needs no timer.
    core::TT_Acesso acesso(&principal);
    acesso.Edit_usuario->setText(QStringLiteral("GERENTE"));
    acesso.Edit_acesso->setText(QStringLiteral("ABC1"));
    grava(acesso, QStringLiteral("acesso"));
}

// The main form in each edition and on each workstation, at two screen sizes; the full menu open.
void formPrincipal() {
    // Replaces the login for the forms below, so that none of them waits for a user. It is set
    // back to null at the end of this function.
    core::TT_Inicial::Login = [](core::TT_Inicial&) { return true; };
    core::NomeUsuario = QStringLiteral("GERENTE");
    // 2 sizes, 3 editions and 4 workstations make 24 pictures.
    for (const QSize tamanho : {QSize(1280, 800), QSize(1024, 768)})
        for (const char* versoes : {"", "Grupo Lirna", "Cupom Quilta"})
            for (const char* maquina : {"", "Máquina 01", "Máquina 02", "Máquina 03"}) {
                // A new form for each combination, so nothing set on one form object reaches the
                // next picture.
                core::TT_Inicial f;
                f.FormCreate();
                // Both fields are written on each pass, blank ones included: the rows stay in the
                // data folder, and a skipped blank would leave the previous pass's value in force.
                // They go in before FormActivate.
                umaLinha(f.T_AjusteSist, "Versoes", QString::fromUtf8(versoes));
                umaLinha(f.Maquina, "Maquina", QString::fromUtf8(maquina));
                f.setGeometry(QRect(QPoint(0, 0), tamanho));
                f.show();
                f.FormActivate();
                // "Cupom Quilta" on "Máquina 02" at 1024x768 gives
                // principal-cupom-quilta-maquina-02-1024x768. Blank values get words of their own,
                // so their names stay distinct.
                const QString nome =
                    QStringLiteral("principal-%1-%2-%3x%4")
                        .arg(*versoes ? nomeDeArquivo(QString::fromUtf8(versoes)) : QStringLiteral("padrao"),
                             *maquina ? nomeDeArquivo(QString::fromUtf8(maquina))
                                      : QStringLiteral("sem-maquina"))
                        .arg(tamanho.width())
                        .arg(tamanho.height());
                grava(f, nome);
                f.hide();
            }

    core::TT_Inicial f;
    f.FormCreate();
    // The loop's last pass left its edition and workstation in the tables; both are cleared for
    // the menu picture.
    umaLinha(f.T_AjusteSist, "Versoes", QString());
    umaLinha(f.Maquina, "Maquina", QString());
    f.setGeometry(0, 0, 1280, 800);
    f.show();
    f.FormActivate();
    QMenu* menu = core::ItemDoMenu(f.Completo, {QStringLiteral("&Movimentação")})->menu();
    // popup returns at once, where exec would block until the menu closed. The point is the lower
    // left corner of the menu bar.
    menu->popup(f.Completo->mapToGlobal(QPoint(0, f.Completo->height())));
    QApplication::processEvents();
    // Highlights the first item that can be chosen, passing over separators and disabled items.
    for (QAction* a : menu->actions())
        if (a->isEnabled() && !a->isSeparator()) {
            menu->setActiveAction(a);
            break;
        }
    grava(*menu, QStringLiteral("menu-movimentacao"));
    menu->hide();
    core::TT_Inicial::Login = nullptr;
}

// Draws the meters in varied directions, borders, bevels and shapes on one panel. At a device
// pixel ratio of 1, the 400x260 panel is saved at 1200x780.
void medidores() {
    using namespace core;
    // Declared before its children: locals are destroyed in reverse order, so each child leaves
    // the panel first. The other way round, the panel would delete objects that live on the stack.
    QWidget panel;
    panel.resize(400, 260);
    TNeatoMeter a(&panel), b(&panel), c(&panel), d(&panel);
    a.move(10, 10);
    a.SetPercent(35);
    b.move(10, 45);
    b.SetForeColor(Qt::red);
    b.SetBorderStyle(TMeterBase::bsSingle);
    b.SetPercent(70);
    c.move(10, 80);
    c.SetBevelType(TNeatoMeter::btRaised);
    c.SetBevelDepth(2);
    c.SetDirection(TNeatoMeter::mdRightToLeft);
    c.SetCaption(QStringLiteral("Exportando"));
    c.SetPercent(50);
    d.setGeometry(200, 10, 25, 120);
    d.SetDirection(TNeatoMeter::mdBottomToTop);
    d.SetPercent(60);
    TPieMeter pie(&panel), pie2(&panel);
    pie.setGeometry(10, 130, 100, 100);
    pie.SetPercent(30);
    pie2.setGeometry(120, 150, 140, 80);
    pie2.SetShape(TPieMeter::psEllipse);
    pie2.SetDirection(TPieMeter::pdCounterClockwise);
    pie2.SetPercent(65);
    grava(panel, QStringLiteral("controles-medidores"), 3);
}

// Two pictures: check boxes, labels, edit and buttons on one panel, then the date edits in a
// window of their own, since they depend on focus.
void controlesPequenos() {
    using namespace core;
    QWidget panel;
    panel.resize(330, 190);
    TLEDCheckBox on(&panel), off(&panel), grey(&panel), round(&panel);
    on.move(10, 10);
    on.SetCaption(QStringLiteral("  Registro Automático "));
    on.SetLitColor(Qt::yellow);
    on.SetUnlitColor(QColor(0, 128, 128));
    on.SetChecked(true);
    off.move(10, 30);
    off.SetCaption(QStringLiteral("Desligado"));
    grey.move(10, 50);
    grey.SetCaption(QStringLiteral("Indefinido"));
    // The third state is set through SetState, as a true or false given to SetChecked cannot
    // express it.
    grey.SetState(TLEDCheckBox::cbGrayed);
    round.move(10, 70);
    round.SetShape(TLEDCheckBox::shCircle);
    round.SetCaption(QStringLiteral("Redondo"));
    round.SetChecked(true);
    TLabel3d title(&panel);
    // Taken from title and changed once, then shared with shadow, so the two label styles are
    // compared at the same size and weight.
    QFont f = title.font();
    f.setPixelSize(18);
    f.setBold(true);
    title.setFont(f);
    title.SetAStyle3D(TLabel3d::Resit3d);
    title.SetAShadeLeftTop(QColor(192, 192, 192));
    title.SetAShadeRightBottom(QColor(128, 128, 128));
    title.SetCaption(QStringLiteral("Cupom Fiscal"));
    title.move(150, 10);
    TLabel3d shadow(&panel);
    shadow.setFont(f);
    shadow.SetAStyle3D(TLabel3d::Shadowed3d);
    shadow.SetAHShadeOffSet(2);
    shadow.SetAVShadeOffSet(2);
    shadow.SetCaption(QStringLiteral("Produto"));
    shadow.move(150, 45);
    TAlignEdit amount(&panel);
    amount.setGeometry(150, 80, 120, 24);
    amount.SetAlignment(TAlignEdit::taRightJustify);
    amount.setText(QStringLiteral("1.234,56"));
    TAOLButton back(&panel), ok(&panel);
    back.move(10, 120);
    QFont bold = back.font();
    bold.setBold(true);
    back.setFont(bold);
    back.SetCaption(QStringLiteral("Voltar"));
    ok.move(110, 120);
    ok.SetCaption(QStringLiteral("Ok"));
    ok.SetEnabled(false);
    grava(panel, QStringLiteral("controles-pequenos"), 3);

    // Focused, the mask with its blanks; unfocused, the date alone (and nothing for a blank date).
    QWidget datas;
    datas.resize(200, 110);
    TDBDateEdit focused(&datas), unfocused(&datas), blank(&datas);
    focused.setGeometry(10, 10, 120, 24);
    focused.SetText(QStringLiteral("3_/2_/____"));
    unfocused.setGeometry(10, 42, 120, 24);
    unfocused.SetText(QStringLiteral("03/02/2005"));
    blank.setGeometry(10, 74, 120, 24);
    // Shown before the focus is set, as a widget only has focus in an active window; the event
    // processing in grava then lets the activation arrive before the picture is taken.
    datas.show();
    focused.setFocus();
    grava(datas, QStringLiteral("controles-data"), 3);
}

void baloes() {
    using namespace core;
    // Indexed by the value of position, so the order here must follow that of the enumeration.
    const char* nomes[] = {"acima-esquerda", "acima-direita", "abaixo-esquerda", "abaixo-direita"};
    TBalloonHint hint;
    for (TBalloonPosition position : {bpAboveLeft, bpAboveRight, bpBelowLeft, bpBelowRight}) {
        hint.SetPosition(position);
        // The four positions also cover the other styles: below left has the solid shadow, below
        // right the rectangle, and the rest are shaded and rounded.
        hint.SetShadowStyle(position == bpBelowLeft ? ssSolid : ssShaded);
        hint.SetShape(position == bpBelowRight ? bsRectangle : bsRoundRect);
        // The hint's settings are made before the window is created, and a new window is used for
        // each position.
        TBalloonHintWindow window;
        window.ActivateHintAt(QPoint(400, 300), Qt::NoButton,
                              QStringLiteral("Cadastro de clientes e fornecedores com várias palavras"));
        grava(window, QStringLiteral("balao-") + QLatin1String(nomes[position]), 3);
    }
}

// Draws the sample GIF through TGIFImage rather than Qt's own reader. The sample is found through
// the source folder compiled into the program; if it can't be opened, one failure is counted and
// the remaining screens are still made.
void gif() {
    core::TGIFImage imagem;
    QFile f(QStringLiteral(VALDORA_SOURCE_DIR "/tests/core/controls/data/interlaced.gif"));
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "sem o GIF de exemplo: %s\n", qPrintable(f.fileName()));
        ++g_falhas;
        return;
    }
    imagem.LoadFromStream(f);
    // Filled with white first, as a new QImage starts with undefined pixels and whatever the GIF
    // leaves unpainted would show them.
    QImage canvas(96, 120, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        // The inner block ends the painter before canvas is saved.
        QPainter p(&canvas);
        imagem.Draw(p, canvas.rect());
    }
    grava(canvas, QStringLiteral("controles-gif"));
}

// The fiscal printer tools and the mapa resumo over the main form, at both screen sizes, and their dialogs.
void ferramentasImpressora() {
    // Has to run before the CreateRegisteredForm calls below, which look the classes up by name.
    printer_tools::RegistraFerramentasImpressora();
    // Set again because formPrincipal cleared it.
    core::TT_Inicial::Login = [](core::TT_Inicial&) { return true; };
    for (const QSize tamanho : {QSize(1280, 800), QSize(1024, 768)}) {
        core::TT_Inicial f;
        f.FormCreate();
        // Written before the form is shown and activated; both values land in the same row.
        umaLinha(f.wwtbl_parametros, "IMPRESSORA", QStringLiteral("Bematech"));
        umaLinha(f.wwtbl_parametros, "MENS_PROM", QStringLiteral("Obrigado pela preferência"));
        f.setGeometry(QRect(QPoint(0, 0), tamanho));
        f.show();
        f.FormActivate();
        const QString sufixo = QStringLiteral("-%1x%2").arg(tamanho.width()).arg(tamanho.height());
        for (const char* classe : {"TConfig_Bematech", "TConfig_Urano", "TSelR_MapaResumo"}) {
            // Each screen is created over f, photographed by itself, then closed and deleted
            // before the next one, while f is still alive.
            vcl::TForm* tela = core::CreateRegisteredForm(QLatin1String(classe), &f);
            tela->show();
            QApplication::processEvents();
            grava(*tela, QLatin1String(classe) + sufixo);
            tela->Close();
            delete tela;
        }
        // The cast is unchecked, so the class registered under this name must really be
        // TMapaResumo.
        auto* mapa = static_cast<printer_tools::TMapaResumo*>(
            core::CreateRegisteredForm(QStringLiteral("TMapaResumo"), &f));
        mapa->Show();
        QApplication::processEvents();
        // Here f is photographed instead of mapa, so the picture has the main form around it. The
        // second picture is taken after the page changes.
        grava(f, QStringLiteral("TMapaResumo-acesso") + sufixo);
        mapa->caderno_mapa->SetActivePage(1);
        QApplication::processEvents();
        grava(f, QStringLiteral("TMapaResumo-manutencao") + sufixo);
        mapa->Close();
        QApplication::processEvents();
    }
}

void dialogosImpressora() {
    core::TT_Inicial f;
    f.FormCreate();
    QWidget dono;
    // Takes over the dialog it is given: photographs it, then deletes it. As this happens while
    // dono is alive, the dialog is removed from its parent and not deleted a second time.
    auto dialogo = [&dono](vcl::TForm* d, const char* nome) {
        grava(*d, QLatin1String(nome));
        delete d;
    };
    dialogo(new printer_tools::TBema_ConfPorta(&dono), "TBema_ConfPorta");
    auto* totais = new printer_tools::TBema_ConsTotais(&dono);
    // Calls the button's handler directly, so the picture shows the dialog as it is after loading.
    totais->Btn_carregarClick();
    dialogo(totais, "TBema_ConsTotais");
    dialogo(new printer_tools::TBema_CadMoeda(&dono), "TBema_CadMoeda");
    dialogo(new printer_tools::TBema_ConsMemFiscal(&dono), "TBema_ConsMemFiscal");
    dialogo(new printer_tools::TBema_ConsAliq(&dono), "TBema_ConsAliq");
    dialogo(new printer_tools::TBema_CadAliq(&dono), "TBema_CadAliq");
    dialogo(new printer_tools::TUrano_ConfPorta(&dono), "TUrano_ConfPorta");
    dialogo(new printer_tools::TUrano_ConsAliq(&dono), "TUrano_ConsAliq");
    dialogo(new printer_tools::TUrano_ConsMemFiscal(&dono), "TUrano_ConsMemFiscal");
}

} // namespace

int main(int argc, char** argv) {
    // Must come before QApplication is built, which is when Qt chooses its platform plugin. A
    // value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Declared first, so it is destroyed last: the temporary folder is removed only after the
    // application object is gone.
    QTemporaryDir raiz;
    if (!raiz.isValid()) return 1;
    // Set before the first use of the win paths, so the run works under the temporary root and not
    // on an installed data folder.
    qputenv("VALDORA_ROOT", raiz.path().toLocal8Bit());
    QApplication app(argc, argv);
    // The pictures go outside raiz, otherwise they would vanish with it when the program ends.
    g_pasta.setPath(argc > 1 ? QString::fromLocal8Bit(argv[1])
                             : QDir::temp().filePath(QStringLiteral("valdora-telas")));
    if (!g_pasta.mkpath(QStringLiteral("."))) return 1;

    // Order matters here: the folder, then the table declarations, then the initial data.
    win::ensureFolder(win::programFolder());
    core::declareSharedTables();
    core::PreparaDadosIniciais();
    // Comes first among the screens, while the data is still as on a first start; formPrincipal
    // and ferramentasImpressora write to the tables.
    dialogosDeEntrada();
    formPrincipal();
    medidores();
    controlesPequenos();
    baloes();
    gif();
    ferramentasImpressora();
    dialogosImpressora();
    return g_falhas == 0 ? 0 : 1;
}
