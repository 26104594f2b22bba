// An input device for the end-to-end tests: loaded into the program as a Qt generic plugin
// (QT_QPA_GENERIC_PLUGINS=valdora-automacao:<server>), it connects to the test's local server, takes keys
// and clicks from it and hands them to the windows through the platform's own input path, as a keyboard
// and a mouse would, and answers with what the screen shows. It calls nothing of the program's own.
//
// Requests are lines "command<TAB>argument<TAB>..."; every request gets one line of JSON back.
//   estado                      the active window, the modal box or popup menu, the focus, the MDI screens
//   teclas  <keys>              types: plain characters, and {Enter} {Tab} {BackTab} {Esc} {Up} {Down}
//                               {Left} {Right} {Home} {End} {PgUp} {PgDn} {Bs} {Del} {Space} {F1}..{F12},
//                               with Alt+, Ctrl+ or Shift+ before the name ({Alt+C}, {Ctrl+F1})
//   clica   <name or caption>   a left click on the visible control of the box, popup or active window
//   duplo   <name or caption>   a double click
//   celula  <grid> <row> <col>  a click on a grid's cell
//   menu    <item> <item>...    clicks through the menu bar and its popups
//   widget  <name>              what a named control shows (for a line edit, whether its text is whole
//                               in view: "inteiro")
//   grade   <name>              the rows of a named grid, as shown
//   foto    <file>              the active window (or the box) as a PNG
//   pronto                      answers once every key and click sent before was delivered and the
//                               program had nothing more to do; with the errors met since the last one
// Keys and clicks are answered at once and delivered one by one afterwards, at a typist's pace, each to
// whatever has the focus or the mouse at that moment: a key that opens a modal box leaves the following
// keys to the box.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QGenericPlugin>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocalSocket>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <deque>
#include <functional>

// The platform's input entry points (exported by QtGui for the test library).
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text = QString(), bool autorep = false, ushort count = 1);
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

namespace {

// A person's pace between actions; VALDORA_AUTOMACAO_PASSO_MS sets another (a test run's own).
int intervaloMs() {
    static const int ms = [] {
        bool ok = false;
        const int v = qEnvironmentVariableIntValue("VALDORA_AUTOMACAO_PASSO_MS", &ok);
        return ok && v >= 0 ? v : 15;
    }();
    return ms;
}

QString semAtalho(QString texto) {
    texto.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    texto.remove(QLatin1Char('&'));
    texto.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return texto;
}

QString classe(const QObject* o) {
    return QString::fromLatin1(o->metaObject()->className());
}

// The screen (a form) a control belongs to.
QWidget* telaDe(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget())
        if (p->inherits("vcl::TForm")) return p;
    return w ? w->window() : nullptr;
}

QString textoDe(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return semAtalho(b->text());
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return t->toPlainText();
    if (auto* t = qobject_cast<QTextEdit*>(w)) return t->toPlainText();
    if (auto* s = qobject_cast<QStatusBar*>(w)) return s->currentMessage();
    if (auto* g = qobject_cast<QGroupBox*>(w)) return semAtalho(g->title());
    return {};
}

// Whether a line edit shows the whole of its text: the room the edit lays its text in (inside its frame, its
// margins and the buttons at its sides, as the toolkit lays it) holds the text and the cursor.
bool textoInteiro(const QLineEdit* e) {
    QStyleOptionFrame op;
    op.initFrom(e);
    op.rect = e->rect();
    op.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &op, e) : 0;
    op.midLineWidth = 0;
    QRect r =
        e->style()->subElementRect(QStyle::SE_LineEditContents, &op, e).marginsRemoved(e->textMargins());
    const int icone = e->style()->pixelMetric(QStyle::PM_LineEditIconSize, nullptr, e);
    const int margem = e->style()->pixelMetric(QStyle::PM_LineEditIconMargin, nullptr, e);
    for (const QToolButton* b : e->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        if (b->isVisibleTo(e)) r.setRight(r.right() - (icone + 6 + margem));
    constexpr int margemDoTexto = 2; // the toolkit's own, on each side
    return e->fontMetrics().horizontalAdvance(e->displayText()) + 1 <= r.width() - 2 * margemDoTexto;
}

QJsonObject descreve(QWidget* w) {
    if (!w) return {};
    QJsonObject o{{QStringLiteral("classe"), classe(w)},
                  {QStringLiteral("nome"), w->objectName()},
                  {QStringLiteral("texto"), textoDe(w)},
                  {QStringLiteral("habilitado"), w->isEnabled()},
                  {QStringLiteral("visivel"), w->isVisible()}};
    if (QWidget* t = telaDe(w)) o.insert(QStringLiteral("tela"), t->objectName());
    if (auto* e = qobject_cast<QLineEdit*>(w)) o.insert(QStringLiteral("inteiro"), textoInteiro(e));
    if (auto* c = qobject_cast<QCheckBox*>(w)) o.insert(QStringLiteral("marcado"), c->isChecked());
    if (auto* tab = qobject_cast<QTabWidget*>(w)) o.insert(QStringLiteral("pagina"), tab->currentIndex());
    if (auto* abas = qobject_cast<QTabBar*>(w)) o.insert(QStringLiteral("pagina"), abas->currentIndex());
    if (auto* pilha = qobject_cast<QStackedWidget*>(w))
        o.insert(QStringLiteral("pagina"), pilha->currentIndex());
    return o;
}

// Whether a window shows the program's own icon (the one set for the whole program), not the toolkit's.
bool iconeDoPrograma(const QWidget* w) {
    const QIcon programa = QApplication::windowIcon();
    return !programa.isNull() && w->windowIcon().cacheKey() == programa.cacheKey();
}

QJsonObject janela(QWidget* w) {
    if (!w) return {};
    QJsonObject o{{QStringLiteral("classe"), classe(w)},
                  {QStringLiteral("nome"), w->objectName()},
                  {QStringLiteral("titulo"), w->windowTitle()},
                  {QStringLiteral("iconePrograma"), iconeDoPrograma(w)}};
    QJsonArray textos;
    for (QLabel* l : w->findChildren<QLabel*>())
        if (l->isVisible() && !l->text().isEmpty()) textos.append(l->text());
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
        o.insert(QStringLiteral("mensagem"), box->text());
    }
    if (auto* in = qobject_cast<QInputDialog*>(w)) {
        o.insert(QStringLiteral("mensagem"), in->labelText());
        o.insert(QStringLiteral("valor"), in->textValue());
    }
    o.insert(QStringLiteral("textos"), textos);
    QJsonArray botoes;
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (b->isVisible())
            botoes.append(QJsonObject{{QStringLiteral("texto"), semAtalho(b->text())},
                                      {QStringLiteral("nome"), b->objectName()},
                                      {QStringLiteral("habilitado"), b->isEnabled()}});
    o.insert(QStringLiteral("botoes"), botoes);
    return o;
}

QMdiArea* areaMdi(QWidget* janelaPrincipal) {
    return janelaPrincipal ? janelaPrincipal->findChild<QMdiArea*>() : nullptr;
}

struct Tecla {
    int codigo = 0;
    Qt::KeyboardModifiers mods;
    QString texto;
};

int teclaNomeada(const QString& nome, QString* texto) {
    static const QHash<QString, std::pair<int, const char*>> teclas = {
        {QStringLiteral("Enter"), {Qt::Key_Return, "\r"}},  {QStringLiteral("Tab"), {Qt::Key_Tab, "\t"}},
        {QStringLiteral("BackTab"), {Qt::Key_Backtab, ""}}, {QStringLiteral("Esc"), {Qt::Key_Escape, "\x1b"}},
        {QStringLiteral("Up"), {Qt::Key_Up, ""}},           {QStringLiteral("Down"), {Qt::Key_Down, ""}},
        {QStringLiteral("Left"), {Qt::Key_Left, ""}},       {QStringLiteral("Right"), {Qt::Key_Right, ""}},
        {QStringLiteral("Home"), {Qt::Key_Home, ""}},       {QStringLiteral("End"), {Qt::Key_End, ""}},
        {QStringLiteral("PgUp"), {Qt::Key_PageUp, ""}},     {QStringLiteral("PgDn"), {Qt::Key_PageDown, ""}},
        {QStringLiteral("Bs"), {Qt::Key_Backspace, "\b"}},  {QStringLiteral("Del"), {Qt::Key_Delete, "\x7f"}},
        {QStringLiteral("Space"), {Qt::Key_Space, " "}},
    };
    if (auto it = teclas.constFind(nome); it != teclas.cend()) {
        *texto = QString::fromLatin1(it->second);
        return it->first;
    }
    bool ok = false;
    const int f = nome.size() > 1 && nome.startsWith(QLatin1Char('F')) ? nome.mid(1).toInt(&ok) : 0;
    if (ok && f >= 1 && f <= 12) return Qt::Key_F1 + f - 1;
    if (nome.size() == 1) {
        *texto = nome.toLower();
        return nome[0].toUpper().unicode();
    }
    return 0;
}

// Keys of a sequence; an unknown name is an error.
QList<Tecla> leTeclas(const QString& seq, QString* erro) {
    QList<Tecla> r;
    for (int i = 0; i < seq.size(); ++i) {
        const QChar c = seq[i];
        if (c == QLatin1Char('{')) {
            const int fim = seq.indexOf(QLatin1Char('}'), i + 1);
            if (fim > i + 1) {
                QStringList partes = seq.mid(i + 1, fim - i - 1).split(QLatin1Char('+'));
                Tecla t;
                const QString nome = partes.takeLast();
                for (const QString& m : partes) {
                    if (m == QLatin1String("Alt"))
                        t.mods |= Qt::AltModifier;
                    else if (m == QLatin1String("Ctrl"))
                        t.mods |= Qt::ControlModifier;
                    else if (m == QLatin1String("Shift"))
                        t.mods |= Qt::ShiftModifier;
                    else
                        *erro = QStringLiteral("modificador desconhecido: ") + m;
                }
                t.codigo = teclaNomeada(nome, &t.texto);
                if (!t.codigo) *erro = QStringLiteral("tecla desconhecida: ") + nome;
                if (t.mods & (Qt::AltModifier | Qt::ControlModifier)) t.texto.clear();
                if (!erro->isEmpty()) return {};
                r << t;
                i = fim;
                continue;
            }
        }
        Tecla t;
        t.codigo = c.toUpper().unicode();
        if (c.isLetter() && c.isUpper()) t.mods = Qt::ShiftModifier;
        t.texto = QString(c);
        r << t;
    }
    return r;
}

class Automacao : public QObject {
public:
    explicit Automacao(const QString& servidor) {
        m_socket.connectToServer(servidor);
        m_socket.waitForConnected(10000);
        connect(&m_socket, &QLocalSocket::readyRead, this, [this] { le(); });
        // The window manager's part: a window closing gives the activation back to the last one active
        // (the offscreen platform leaves no window active then).
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* w) {
            if (w) {
                m_ativas.removeAll(w);
                m_ativas.append(w);
                return;
            }
            QTimer::singleShot(0, this, [this] { reativa(); });
        });
        // A window destroyed while active leaves no window active and says nothing.
        auto* vigia = new QTimer(this);
        connect(vigia, &QTimer::timeout, this, [this] { reativa(); });
        vigia->start(50);
    }

private:
    void le() {
        m_entrada += m_socket.readAll();
        for (int fim; (fim = m_entrada.indexOf('\n')) >= 0;) {
            const QString linha = QString::fromUtf8(m_entrada.left(fim));
            m_entrada.remove(0, fim + 1);
            atende(linha.split(QLatin1Char('\t')));
        }
    }

    void responde(const QJsonObject& o) {
        m_socket.write(QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n');
        m_socket.flush();
    }
    void ok() { responde({{QStringLiteral("ok"), true}}); }
    void falha(const QString& erro) {
        responde({{QStringLiteral("ok"), false}, {QStringLiteral("erro"), erro}});
    }

    void atende(const QStringList& p) {
        reativa();
        const QString cmd = p.value(0);
        if (cmd == QLatin1String("estado")) {
            responde(estado());
        } else if (cmd == QLatin1String("teclas")) {
            QString erro;
            const QList<Tecla> teclas = leTeclas(p.value(1), &erro);
            if (!erro.isEmpty()) return falha(erro);
            for (const Tecla& t : teclas)
                enfileira([this, t] { digita(t); });
            ok();
        } else if (cmd == QLatin1String("clica") || cmd == QLatin1String("duplo")) {
            const QString alvo = p.value(1);
            const bool duplo = cmd == QLatin1String("duplo");
            enfileira([this, alvo, duplo] {
                QPoint ponto;
                if (QWidget* w = acha(alvo, &ponto)) clique(w, ponto, duplo);
            });
            ok();
        } else if (cmd == QLatin1String("celula")) {
            const QString grade = p.value(1);
            const int linha = p.value(2).toInt(), coluna = p.value(3).toInt();
            enfileira([this, grade, linha, coluna] { clicaCelula(grade, linha, coluna); });
            ok();
        } else if (cmd == QLatin1String("menu")) {
            const QStringList itens = p.mid(1);
            for (int i = 0; i < itens.size(); ++i)
                enfileira([this, item = itens[i], primeiro = i == 0] { clicaMenu(item, primeiro); });
            ok();
        } else if (cmd == QLatin1String("widget")) {
            QWidget* w = porNome(p.value(1));
            if (!w) return falha(QStringLiteral("nada se chama ") + p.value(1));
            responde(descreve(w));
        } else if (cmd == QLatin1String("campos")) {
            // The visible controls that take the focus, of the box or of the active screen, in tab order.
            QWidget* r = QApplication::activeModalWidget();
            if (!r) {
                r = QApplication::activeWindow();
                if (QMdiArea* area = areaMdi(r); area && area->activeSubWindow()) r = area->activeSubWindow();
            }
            QJsonArray campos;
            for (QWidget* w = r ? r->nextInFocusChain() : nullptr; w && w != r; w = w->nextInFocusChain())
                if (r->isAncestorOf(w) && w->isVisible() && (w->focusPolicy() & Qt::TabFocus))
                    campos.append(descreve(w));
            responde({{QStringLiteral("campos"), campos}});
        } else if (cmd == QLatin1String("grade")) {
            responde(grade(p.value(1)));
        } else if (cmd == QLatin1String("foto")) {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) w = QApplication::activeWindow();
            if (!w) return falha(QStringLiteral("nenhuma janela ativa"));
            if (!w->grab().save(p.value(1), "PNG")) return falha(QStringLiteral("a foto não foi gravada"));
            ok();
        } else if (cmd == QLatin1String("pronto")) {
            enfileira([this] {
                // Two more turns of the loop: what the last action left for later runs first.
                QTimer::singleShot(0, this, [this] {
                    QTimer::singleShot(0, this, [this] {
                        responde({{QStringLiteral("ok"), m_erros.isEmpty()},
                                  {QStringLiteral("erros"), QJsonArray::fromStringList(m_erros)}});
                        m_erros.clear();
                    });
                });
            });
        } else {
            falha(QStringLiteral("comando desconhecido: ") + cmd);
        }
    }

    // Actions run one per turn of the event loop; the next one is due before this one runs, so an action
    // that opens a modal box (and runs the box's loop) leaves the next ones to the box.
    void enfileira(std::function<void()> acao) {
        m_fila.push_back(std::move(acao));
        if (!m_agendado) agenda();
    }
    // A person's pace: an action some milliseconds after the one before (what a key leaves for later, the
    // program does before the next key, as between a typist's keys).
    void agenda() {
        m_agendado = true;
        QTimer::singleShot(intervaloMs(), this, [this] {
            m_agendado = false;
            if (m_fila.empty()) return;
            // A box that closes hands the activation back to the window under it a moment later: the next
            // action waits for a window to be active, as a person waits to see it, for a second at most.
            if (!QApplication::activeWindow() && !QApplication::activeModalWidget()) {
                if (!m_semJanela.isValid()) m_semJanela.start();
                if (m_semJanela.elapsed() < 1000) {
                    agenda();
                    return;
                }
            }
            m_semJanela.invalidate();
            auto acao = std::move(m_fila.front());
            m_fila.pop_front();
            if (!m_fila.empty()) agenda();
            acao();
        });
    }

    QJsonObject estado() const {
        QJsonObject o;
        QWidget* ativa = QApplication::activeWindow();
        o.insert(QStringLiteral("ativa"), janela(ativa));
        if (QWidget* m = QApplication::activeModalWidget()) o.insert(QStringLiteral("modal"), janela(m));
        if (QWidget* pop = QApplication::activePopupWidget()) {
            // A menu's items, or the rows of a drop-down list.
            QJsonArray itens;
            if (auto* menu = qobject_cast<QMenu*>(pop)) {
                for (QAction* a : menu->actions())
                    if (a->isVisible() && !a->isSeparator()) itens.append(semAtalho(a->text()));
            } else if (auto* lista = pop->findChild<QListView*>(); lista && lista->model()) {
                for (int r = 0; r < lista->model()->rowCount(); ++r)
                    itens.append(lista->model()->index(r, lista->modelColumn()).data().toString());
            }
            o.insert(QStringLiteral("popup"), itens);
        }
        o.insert(QStringLiteral("foco"), descreve(QApplication::focusWidget()));
        if (QWindow* fw = QGuiApplication::focusWindow())
            o.insert(QStringLiteral("janelaFoco"),
                     fw->title() + (fw->isVisible() ? QString() : QStringLiteral(" (oculta)")));
        QJsonArray telas;
        QString ativaMdi;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible()) continue;
            if (QMdiArea* area = areaMdi(top)) {
                for (QMdiSubWindow* s : area->subWindowList())
                    if (s->widget() && s->isVisible())
                        telas.append(QJsonObject{{QStringLiteral("nome"), s->widget()->objectName()},
                                                 {QStringLiteral("titulo"), s->widget()->windowTitle()},
                                                 {QStringLiteral("iconePrograma"), iconeDoPrograma(s)},
                                                 {QStringLiteral("janela"), s->isMinimized()   ? "minimizada"
                                                                            : s->isMaximized() ? "maximizada"
                                                                                               : "normal"}});
                if (area->activeSubWindow() && area->activeSubWindow()->widget())
                    ativaMdi = area->activeSubWindow()->widget()->objectName();
            } else if (top != ativa && !qobject_cast<QMenu*>(top) && top->windowType() != Qt::ToolTip) {
                telas.append(QJsonObject{{QStringLiteral("nome"), top->objectName()},
                                         {QStringLiteral("titulo"), top->windowTitle()}});
            }
        }
        o.insert(QStringLiteral("telas"), telas);
        o.insert(QStringLiteral("mdiAtiva"), ativaMdi);
        return o;
    }

    // Where a click or a name is looked for: the modal box when there is one, else the active window.
    static QWidget* regiao() {
        if (QWidget* m = QApplication::activeModalWidget()) return m;
        return QApplication::activeWindow();
    }

    // No window active (a box closed over one and the activation has not come back yet): a click lands on
    // the window on show, which the window manager then makes active.
    static QWidget* janelaAMostra() {
        QWidget* unica = nullptr;
        int visiveis = 0;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || top->windowType() == Qt::Popup || top->windowType() == Qt::ToolTip)
                continue;
            if (top->windowHandle() && top->windowHandle() == QGuiApplication::focusWindow()) return top;
            unica = top;
            ++visiveis;
        }
        return visiveis == 1 ? unica : nullptr;
    }

    static QWidget* porNome(const QString& nome) {
        if (QWidget* r = regiao()) {
            if (r->objectName() == nome) return r;
            for (QWidget* w : r->findChildren<QWidget*>(nome))
                if (w->isVisible()) return w;
        }
        for (QWidget* top : QApplication::topLevelWidgets())
            for (QWidget* w : top->findChildren<QWidget*>(nome))
                if (w->isVisible()) return w;
        return nullptr;
    }

    // The control to click and the point in it: a control of that name, a button or a tab of that caption.
    QWidget* acha(const QString& alvo, QPoint* ponto) {
        // An open drop-down list: its item of that text.
        if (QWidget* pop = QApplication::activePopupWidget(); pop && !qobject_cast<QMenu*>(pop)) {
            if (auto* lista = pop->findChild<QListView*>(); lista && lista->model())
                for (int r = 0; r < lista->model()->rowCount(); ++r) {
                    const QModelIndex i = lista->model()->index(r, lista->modelColumn());
                    if (i.data().toString() != alvo) continue;
                    lista->scrollTo(i);
                    *ponto = lista->visualRect(i).center();
                    return lista->viewport();
                }
        }
        QWidget* r = regiao();
        if (!r) r = janelaAMostra();
        if (!r) {
            m_erros << QStringLiteral("nenhuma janela ativa para clicar em ") + alvo;
            return nullptr;
        }
        if (alvo == QStringLiteral("×")) return fechoDaTela(r, ponto);
        // "Group/Caption": the control of that caption inside the group box of that title (when no control
        // carries the whole text).
        // A title may hold a slash itself ("C/ Balança/Verdadeiro"): each split is tried, the first first.
        if (const int barra = alvo.indexOf(QLatin1Char('/')); barra > 0 && !existe(alvo, r)) {
            for (int b = barra; b > 0; b = alvo.indexOf(QLatin1Char('/'), b + 1)) {
                const QString grupo = alvo.left(b);
                for (QGroupBox* g : r->findChildren<QGroupBox*>())
                    if (g->isVisible() && (semAtalho(g->title()) == grupo || g->objectName() == grupo))
                        return acha(alvo.mid(b + 1), ponto, g);
            }
            m_erros << QStringLiteral("nenhum grupo visível se chama ") + alvo.left(barra);
            return nullptr;
        }
        return acha(alvo, ponto, r);
    }

    // "×": the close box on the title bar of the work area's active screen, where the mouse finds it.
    QWidget* fechoDaTela(QWidget* r, QPoint* ponto) {
        QMdiArea* area = areaMdi(r);
        QMdiSubWindow* s = area ? area->activeSubWindow() : nullptr;
        if (!s || s->isMaximized()) {
            m_erros << QStringLiteral("nenhuma tela da área de trabalho mostra seu fecho");
            return nullptr;
        }
        QStyleOptionTitleBar o;
        o.initFrom(s);
        o.subControls = QStyle::SC_All;
        o.titleBarFlags = s->windowFlags();
        o.titleBarState = s->windowState() | Qt::WindowActive;
        o.state |= QStyle::State_Active;
        const int borda = s->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, s);
        const int altura = s->style()->pixelMetric(QStyle::PM_TitleBarHeight, &o, s);
        o.rect = QRect(borda, borda, s->width() - 2 * borda, altura - borda);
        *ponto =
            s->style()->subControlRect(QStyle::CC_TitleBar, &o, QStyle::SC_TitleBarCloseButton, s).center();
        return s;
    }

    static bool existe(const QString& alvo, QWidget* r) {
        for (QWidget* w : r->findChildren<QWidget*>())
            if (w->isVisible() && w->objectName() == alvo) return true;
        for (QAbstractButton* b : r->findChildren<QAbstractButton*>())
            if (b->isVisible() && semAtalho(b->text()) == alvo) return true;
        return false;
    }

    QWidget* acha(const QString& alvo, QPoint* ponto, QWidget* r) {
        QList<QWidget*> achados;
        for (QWidget* w : r->findChildren<QWidget*>())
            if (w->isVisible() && w->objectName() == alvo) achados << w;
        if (achados.isEmpty())
            for (QAbstractButton* b : r->findChildren<QAbstractButton*>())
                if (b->isVisible() && semAtalho(b->text()) == alvo) achados << b;
        if (achados.isEmpty())
            for (QTabBar* t : r->findChildren<QTabBar*>())
                for (int i = 0; t->isVisible() && i < t->count(); ++i)
                    if (semAtalho(t->tabText(i)) == alvo) {
                        *ponto = t->tabRect(i).center();
                        return t;
                    }
        // Several screens of the work area may carry the same caption: the active one's is clicked.
        if (achados.size() > 1) {
            if (QMdiArea* area = areaMdi(r); area && area->activeSubWindow()) {
                QList<QWidget*> naAtiva;
                for (QWidget* w : achados)
                    if (area->activeSubWindow()->isAncestorOf(w)) naAtiva << w;
                if (!naAtiva.isEmpty()) achados = naAtiva;
            }
        }
        if (achados.isEmpty()) {
            m_erros << QStringLiteral("nada visível se chama ") + alvo + QStringLiteral(" em ") +
                           r->windowTitle();
            return nullptr;
        }
        if (achados.size() > 1) m_erros << QStringLiteral("mais de um controle se chama ") + alvo;
        if (!achados.first()->isEnabled()) {
            m_erros << alvo + QStringLiteral(" está desabilitado");
            return nullptr;
        }
        *ponto = pontoDoClique(achados.first());
        return achados.first();
    }

    // Where a person clicks: a radio button or check box takes the click on its mark and caption only,
    // which a wide one does not have at its centre.
    static QPoint pontoDoClique(QWidget* w) {
        QStyleOptionButton opcao;
        opcao.initFrom(w);
        if (auto* r = qobject_cast<QRadioButton*>(w)) {
            opcao.text = r->text();
            return w->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &opcao, w).center();
        }
        if (auto* c = qobject_cast<QCheckBox*>(w)) {
            opcao.text = c->text();
            return w->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &opcao, w).center();
        }
        return w->rect().center();
    }

    void clique(QWidget* w, QPoint ponto, bool duplo) {
        QWidget* topo = w->window();
        QWindow* janela = topo->windowHandle();
        if (!janela) {
            m_erros << QStringLiteral("a janela de ") + w->objectName() + QStringLiteral(" não está na tela");
            return;
        }
        // A click on a window that is not active makes it active first, as the window manager does (a
        // box closed over it may have left no window active); a window behind a modal box stays as it is.
        if (topo->windowType() != Qt::Popup && !QApplication::activePopupWidget() &&
            QApplication::activeWindow() != topo) {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == topo) QApplication::setActiveWindow(topo);
        }
        const QPointF local = w->mapTo(topo, ponto);
        const QPointF global = w->mapToGlobal(ponto);
        // Clicks far apart in time, so two of them on one spot are never taken for a double click.
        QPointer<QWindow> guarda(janela);
        auto aperta = [&](bool seguido) {
            m_relogio += seguido ? 100 : 2000;
            qt_handleMouseEvent(guarda, local, global, Qt::NoButton, Qt::NoButton, QEvent::MouseMove, {},
                                m_relogio);
            if (guarda)
                qt_handleMouseEvent(guarda, local, global, Qt::LeftButton, Qt::LeftButton,
                                    QEvent::MouseButtonPress, {}, m_relogio);
            // The press may have closed the window (a popup).
            if (guarda)
                qt_handleMouseEvent(guarda, local, global, Qt::NoButton, Qt::LeftButton,
                                    QEvent::MouseButtonRelease, {}, m_relogio);
        };
        aperta(false);
        if (duplo && guarda) aperta(true);
    }

    void clicaCelula(const QString& nome, int linha, int coluna) {
        auto* v = qobject_cast<QAbstractItemView*>(porNome(nome));
        if (!v || !v->model()) {
            m_erros << QStringLiteral("nenhuma grade se chama ") + nome;
            return;
        }
        const QModelIndex i = v->model()->index(linha, coluna);
        if (!i.isValid()) {
            m_erros << QStringLiteral("a grade %1 não tem a célula %2,%3").arg(nome).arg(linha).arg(coluna);
            return;
        }
        v->scrollTo(i);
        clique(v->viewport(), v->visualRect(i).center(), false);
    }

    void clicaMenu(const QString& item, bool primeiro) {
        if (primeiro) {
            QWidget* r = QApplication::activeWindow();
            QMenuBar* barra = nullptr;
            for (QWidget* w = r; w && !barra; w = nullptr)
                for (QMenuBar* b : w->findChildren<QMenuBar*>())
                    if (b->isVisible()) barra = b;
            if (!barra) {
                m_erros << QStringLiteral("a janela ativa não tem barra de menu");
                return;
            }
            for (QAction* a : barra->actions())
                if (a->isVisible() && semAtalho(a->text()) == item) {
                    clique(barra, barra->actionGeometry(a).center(), false);
                    return;
                }
            m_erros << QStringLiteral("a barra de menu não tem ") + item;
            return;
        }
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            m_erros << QStringLiteral("nenhum menu aberto para ") + item;
            return;
        }
        for (QAction* a : menu->actions())
            if (a->isVisible() && semAtalho(a->text()) == item) {
                if (!a->isEnabled()) {
                    m_erros << item + QStringLiteral(" está desabilitado");
                    return;
                }
                clique(menu, menu->actionGeometry(a).center(), false);
                return;
            }
        m_erros << QStringLiteral("o menu não tem ") + item;
    }

    QJsonObject grade(const QString& nome) const {
        auto* v = qobject_cast<QAbstractItemView*>(porNome(nome));
        if (!v || !v->model()) return {{QStringLiteral("ok"), false}, {QStringLiteral("erro"), nome}};
        QAbstractItemModel* m = v->model();
        QJsonArray linhas;
        for (int r = 0; r < m->rowCount(); ++r) {
            QJsonArray celulas;
            for (int c = 0; c < m->columnCount(); ++c)
                celulas.append(m->index(r, c).data(Qt::DisplayRole).toString());
            linhas.append(celulas);
        }
        QJsonArray titulos;
        for (int c = 0; c < m->columnCount(); ++c)
            titulos.append(m->headerData(c, Qt::Horizontal).toString());
        QJsonObject o{{QStringLiteral("ok"), true},
                      {QStringLiteral("titulos"), titulos},
                      {QStringLiteral("linhas"), linhas}};
        if (v->currentIndex().isValid()) {
            o.insert(QStringLiteral("linhaAtual"), v->currentIndex().row());
            o.insert(QStringLiteral("colunaAtual"), v->currentIndex().column());
        }
        return o;
    }

    void digita(const Tecla& t) {
        // As a keyboard does: the modifier keys go down first and come up last.
        // An open popup (a menu, a drop-down list) has the keyboard, as it grabs it.
        QWindow* alvo = QApplication::activePopupWidget() ? QApplication::activePopupWidget()->windowHandle()
                                                          : QGuiApplication::focusWindow();
        if (!alvo) {
            if (QWidget* a = QApplication::activeWindow()) alvo = a->windowHandle();
        }
        // A box just opened has the keyboard even before the window manager has made it the focus window
        // (under X that comes later): keys typed at once go to it, never to the window it blocks.
        if (!QApplication::activePopupWidget()) {
            if (QWidget* m = QApplication::activeModalWidget(); m && m->windowHandle()) alvo = m->windowHandle();
        }
        if (!alvo) {
            m_erros << QStringLiteral("nenhuma janela tem o foco");
            return;
        }
        QPointer<QWindow> guarda(alvo);
        Qt::KeyboardModifiers mods;
        const std::pair<Qt::KeyboardModifier, int> modificadores[] = {{Qt::ControlModifier, Qt::Key_Control},
                                                                      {Qt::AltModifier, Qt::Key_Alt},
                                                                      {Qt::ShiftModifier, Qt::Key_Shift}};
        for (auto [m, k] : modificadores)
            if (t.mods & m) {
                mods |= m;
                qt_handleKeyEvent(alvo, QEvent::KeyPress, k, mods);
            }
        if (guarda) qt_handleKeyEvent(guarda, QEvent::KeyPress, t.codigo, t.mods, t.texto);
        // The press may have closed the window (a box answered by Enter): the release goes to the focus.
        QWindow* solta = guarda ? guarda.data() : QGuiApplication::focusWindow();
        if (solta) qt_handleKeyEvent(solta, QEvent::KeyRelease, t.codigo, t.mods, t.texto);
        for (auto it = std::rbegin(modificadores); it != std::rend(modificadores); ++it)
            if (t.mods & it->first) {
                mods &= ~it->first;
                if (QWindow* w = QGuiApplication::focusWindow())
                    qt_handleKeyEvent(w, QEvent::KeyRelease, it->second, mods);
            }
    }

    void reativa() {
        // A modal box that came up takes the activation, as a window manager gives it.
        if (QWidget* m = QApplication::activeModalWidget();
            m && m->isVisible() && m->windowHandle() && QGuiApplication::focusWindow() != m->windowHandle()) {
            m->windowHandle()->requestActivate();
            return;
        }
        // A window that went away (a popup menu hidden) leaves the activation to the one before it.
        if (QWindow* fw = QGuiApplication::focusWindow(); fw && fw->isVisible()) return;
        for (int i = m_ativas.size() - 1; i >= 0; --i) {
            QWindow* w = m_ativas[i];
            if (!w || !w->isVisible() || w->type() == Qt::Popup || w->type() == Qt::ToolTip) continue;
            w->requestActivate();
            return;
        }
    }

    QList<QPointer<QWindow>> m_ativas;
    QLocalSocket m_socket;
    QByteArray m_entrada;
    std::deque<std::function<void()>> m_fila;
    bool m_agendado = false;
    QElapsedTimer m_semJanela;
    QStringList m_erros;
    int m_relogio = 1000000;
};

} // namespace

class PluginAutomacao : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "automacao.json")
public:
    QObject* create(const QString& nome, const QString& especificacao) override {
        if (nome.compare(QLatin1String("valdora-automacao"), Qt::CaseInsensitive) != 0) return nullptr;
        return new Automacao(especificacao);
    }
};

#include "Automacao.moc"
