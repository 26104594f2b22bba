/*
 * Drives the whole shop program from outside as an operator would, with keys, clicks and menus,
 * and judges progress from the JSON state that Programa reports. Operador's waits carry the rest:
 * they answer unexpected boxes, note each problem and set `perdido` when the expected place is not
 * reached, after which later waits fail at once. On them stand the functions that fill a new
 * shop's records and Balcao, which sells at the counter. Sessoes starts the program, logs in, ends
 * it and gathers the problems.
 */
#include "Loja.h"

#include "DadosDaLoja.h"

#include <QDate>
#include <QJsonArray>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QUuid>

namespace testsupport {

namespace {

// Missing objects and keys read as empty in QJsonObject, so a state without focus gives an empty
// name.
QString focoDe(const QJsonObject& e) {
    return e.value(QStringLiteral("foco")).toObject().value(QStringLiteral("nome")).toString();
}

// A message or input box (not a screen run modally, which the steps wait in).
bool ehCaixa(const QJsonObject& s) {
    const QString classe =
        s.value(QStringLiteral("modal")).toObject().value(QStringLiteral("classe")).toString();
    // With no modal in the state the class is empty and the answer is false.
    return classe == QLatin1String("QMessageBox") || classe == QLatin1String("QInputDialog");
}

// A disabled button does not count, so respondeInesperada does not click one that cannot react,
// and Entra does not take a main form for ready too early.
bool temBotao(const QJsonObject& modal, const QString& texto) {
    for (const QJsonValue& b : modal.value(QStringLiteral("botoes")).toArray())
        if (b.toObject().value(QStringLiteral("texto")).toString() == texto &&
            b.toObject().value(QStringLiteral("habilitado")).toBool())
            return true;
    return false;
}

// Chooses an item of a drop-down list with the mouse: the list opened, its item clicked.
void escolhe(Operador& op, const QString& combo, const QString& texto) {
    // The click on the item has to wait for the popup, since the item can only be found by its
    // text once the list is open.
    op.clica(combo);
    const auto aberta = [](const QJsonObject& s) { return s.contains(QStringLiteral("popup")); };
    if (!op.programa.espera(aberta)) op.nota(QStringLiteral("a lista de %1 não abriu").arg(combo));
    op.clica(texto);
    // The combo's text is compared only after the list has closed, when the choice has been taken
    // over.
    op.programa.espera([&aberta](const QJsonObject& s) { return !aberta(s); });
    if (op.programa.texto(combo) != texto)
        op.nota(QStringLiteral("%1 ficou com \"%2\"").arg(combo, op.programa.texto(combo)));
}

} // namespace

// Uses `mensagem` when the box has one and otherwise joins its `textos` with spaces, so "Valor"
// and "Senha" read as "Valor Senha". caixa looks for its fragment in this text.
QString TextoDaCaixa(const QJsonObject& modal) {
    if (modal.contains(QStringLiteral("mensagem"))) return modal.value(QStringLiteral("mensagem")).toString();
    QStringList t;
    for (const QJsonValue& v : modal.value(QStringLiteral("textos")).toArray())
        t << v.toString();
    return t.join(QLatin1Char(' '));
}

// The problem is added before the photo is taken, so the photo's number is the problem's position
// in the list: the third one gives problema-003.png. A note alone does not set `perdido`; the
// waits that cannot go on do that themselves.
void Operador::nota(const QString& problema) {
    problemas << (etapa.isEmpty() ? problema : etapa + QStringLiteral(": ") + problema);
    if (!pastaFotos.isEmpty())
        programa.foto(pastaFotos +
                      QStringLiteral("/problema-%1.png").arg(problemas.size(), 3, 10, QLatin1Char('0')));
}

// Notes the box before answering it, so the photo still shows it. The buttons are tried in the
// order listed and the first enabled one is clicked: a box with both "OK" and "Cancela" gets "OK".
// Esc is left for a box where none matches.
void Operador::respondeInesperada(const QJsonObject& modal) {
    nota(QStringLiteral("caixa inesperada: \"%1\"").arg(TextoDaCaixa(modal)));
    for (const char* b : {"OK", "Não", "Cancela", "Cancelar", "Sair"})
        if (temBotao(modal, QLatin1String(b))) {
            programa.clica(QLatin1String(b));
            return;
        }
    programa.teclas(QStringLiteral("{Esc}"));
}

// Answering one box can bring up the next, so it loops until a wait of `ms` passes with no box;
// the quiet case therefore costs the full `ms`. Twenty rounds bound it when a box keeps coming
// back.
void Operador::semCaixas(int ms) {
    QJsonObject e;
    for (int vez = 0; vez < 20; ++vez) {
        if (!programa.espera([](const QJsonObject& s) { return ehCaixa(s); }, ms, &e)) return;
        respondeInesperada(e.value(QStringLiteral("modal")).toObject());
    }
}

// A box ends the wait just as the wanted focus does, so it is answered at once instead of using up
// the timeout. Each answer starts a new wait of `ms`, ten rounds at most.
bool Operador::foco(const QString& nome, int ms) {
    if (perdido) return false;
    QJsonObject e;
    for (int vez = 0; vez < 10; ++vez) {
        const bool chegou = programa.espera(
            [&nome](const QJsonObject& s) { return ehCaixa(s) || focoDe(s) == nome; }, ms, &e);
        // A box can be open while the field still reports the focus, so only a state without a box
        // counts as arrival.
        if (chegou && !ehCaixa(e)) return true;
        if (!chegou) break;
        respondeInesperada(e.value(QStringLiteral("modal")).toObject());
    }
    nota(QStringLiteral("esperava o foco em %1, está em %2").arg(nome, focoDe(e)));
    // From here foco, caixa and tela return false immediately, so one missed step gives one note
    // instead of a long chain of timeouts.
    perdido = true;
    return false;
}

// Waits for any modal, not just the classes ehCaixa knows, so a form run modally can be expected
// too. A modal whose text lacks `trecho` is noted, answered and the wait repeated; an empty
// `trecho` matches the first modal that appears.
bool Operador::caixa(const QString& trecho, const QString& botao, int ms) {
    if (perdido) return false;
    QJsonObject e;
    for (int vez = 0; vez < 10; ++vez) {
        if (!programa.espera([](const QJsonObject& s) { return s.contains(QStringLiteral("modal")); }, ms,
                             &e))
            break;
        const QJsonObject modal = e.value(QStringLiteral("modal")).toObject();
        if (TextoDaCaixa(modal).contains(trecho)) {
            programa.clica(botao);
            return true;
        }
        respondeInesperada(modal);
    }
    nota(QStringLiteral("esperava a caixa \"%1\"; o foco está em %2").arg(trecho, focoDe(e)));
    perdido = true;
    return false;
}

// Works like foco, but on the name of the active MDI child. Use it after opening a screen from the
// menu and before typing into its fields.
bool Operador::tela(const QString& nome, int ms) {
    if (perdido) return false;
    QJsonObject e;
    for (int vez = 0; vez < 10; ++vez) {
        const bool chegou = programa.espera(
            [&nome](const QJsonObject& s) {
                return ehCaixa(s) || s.value(QStringLiteral("mdiAtiva")).toString() == nome;
            },
            ms, &e);
        if (chegou && !ehCaixa(e)) return true;
        if (!chegou) break;
        respondeInesperada(e.value(QStringLiteral("modal")).toObject());
    }
    nota(QStringLiteral("esperava a tela %1, a ativa é %2")
             .arg(nome, e.value(QStringLiteral("mdiAtiva")).toString()));
    perdido = true;
    return false;
}

void Operador::preenche(const QString& campo, const QString& texto) {
    // Nothing here deletes text already in the field. Where that matters the caller clears it
    // first, as CadastraProduto does for DBEdit_COD_STRIB.
    programa.clica(campo);
    // A masked field takes its text from its first position.
    programa.teclas(QStringLiteral("{Home}") + texto);
}

// ---------------------------------------------------------------- a shop's folder

bool CopiaPasta(const QString& de, const QString& para) {
    QProcess cp;
    // The "/." at the end copies the folder's contents, hidden files included, instead of creating
    // the folder itself inside `para`; -a keeps modes, times and links.
    cp.start(QStringLiteral("cp"), {QStringLiteral("-a"), de + QStringLiteral("/."), para});
    // A cp that cannot be started, or is still running after 60 seconds, gives false as well.
    return cp.waitForFinished(60000) && cp.exitCode() == 0;
}

// Each row becomes one string with its fields trimmed and joined by "|": 1, null and "A " give
// "1||A". A connection or query that fails gives an empty list, just as a query without rows does,
// so a test cannot tell them apart here.
QStringList ConsultaDaLoja(const QString& raiz, const QString& sql) {
    QStringList r;
    // Qt replaces an existing connection when the same name is added again, so each call uses a
    // new name.
    const QString conexao = QUuid::createUuid().toString();
    {
        // Opened for writing too, so `sql` may change data. The scope destroys the query and the
        // database handle before removeDatabase, which Qt requires: a connection still in use
        // cannot be removed properly.
        QSqlDatabase db = AbreDadosDaLoja(raiz, conexao, false);
        if (db.isOpen()) {
            QSqlQuery q(db);
            if (q.exec(SqlDaLoja(db, sql)))
                while (q.next()) {
                    QStringList campos;
                    // A blank is empty on both engines (the server's driver gives a blank number as 0).
                    for (int i = 0; i < q.record().count(); ++i)
                        campos << (q.isNull(i) ? QString() : q.value(i).toString().trimmed());
                    r << campos.join(QLatin1Char('|'));
                }
        }
    }
    QSqlDatabase::removeDatabase(conexao);
    return r;
}

// ---------------------------------------------------------------- the program

std::unique_ptr<Programa> Sessoes::inicia(const QString& raiz, Operador*& op, const QString& etapa) {
    // A failed start is recorded but does not stop the function: the login is still tried and
    // leaves its own note. The caller owns the returned program and hands it back to termina.
    auto p = std::make_unique<Programa>(m_executavel, m_plugins, raiz);
    QString erro;
    if (!p->inicia(&erro)) m_problemas << erro;
    // Each operator is held by its own unique_ptr, so `op` stays valid when the vector grows. It
    // also outlives its program, because problemas still reads its notes; after termina it must
    // not drive anything.
    m_operadores.push_back(std::make_unique<Operador>(*p));
    op = m_operadores.back().get();
    op->pastaFotos = qEnvironmentVariable("VALDORA_TESTE_FOTOS");
    op->etapa = etapa;
    Entra(*op, m_usuario, m_senha);
    return p;
}

// Boxes still open are answered first, since they would stand between the operator and the exit
// menu.
void Sessoes::termina(std::unique_ptr<Programa>& p, Operador& op) {
    op.semCaixas();
    SaiDoPrograma(op);
    // The errors have to be read before reset destroys the program.
    m_problemas << p->erros();
    p.reset();
}

// Puts the sessions' own errors first, then the operators' notes in the order the sessions were
// started. Call it after termina to include what the exit brought up.
QStringList Sessoes::problemas() const {
    QStringList r = m_problemas;
    for (const auto& op : m_operadores)
        r << op->problemas;
    return r;
}

// Fills the first-start form by Tab order: firm, one field passed over, user, then the password
// twice. An empty printer or port keeps the form's own choice. It ends by logging in with the user
// just typed, so true means that the main window was reached.
bool PrimeiroAcesso(Operador& op, const QString& firma, const QString& usuario, const QString& senha,
                    const QString& impressora, const QString& porta) {
    if (!op.foco(QStringLiteral("Edit_razao"), 30000)) return false;
    // The firm's state left as it is: a shop's owner gives it later on the parameters screen.
    op.teclas(firma + QStringLiteral("{Tab}{Tab}") + usuario + QStringLiteral("{Tab}") + senha +
              QStringLiteral("{Tab}") + senha + QStringLiteral("{Tab}"));
    if (!impressora.isEmpty()) escolhe(op, QStringLiteral("Combo_impressora"), impressora);
    if (!porta.isEmpty()) escolhe(op, QStringLiteral("Combo_porta"), porta);
    op.clica(QStringLiteral("OKBtn"));
    return Entra(op, usuario, senha);
}

bool Entra(Operador& op, const QString& usuario, const QString& senha) {
    if (!op.foco(QStringLiteral("Edit_usuario"), 30000)) return false;
    op.teclas(usuario + QStringLiteral("{Enter}") + senha + QStringLiteral("{Enter}"));
    // The main form with its buttons, nothing asked.
    QJsonObject e;
    // Ready means no modal open and an enabled "Cupom" button on the active window; a login
    // answered by a box therefore does not pass for success.
    const bool ok = op.programa.espera(
        [](const QJsonObject& s) {
            return !s.contains(QStringLiteral("modal")) &&
                   temBotao(s.value(QStringLiteral("ativa")).toObject(), QStringLiteral("Cupom"));
        },
        30000, &e);
    if (!ok) op.nota(QStringLiteral("o acesso não chegou à janela principal"));
    // Boxes that appear after the login are noted and answered here, but they do not change the
    // result.
    op.semCaixas();
    return ok;
}

// True only when the process has really ended. An operator already lost returns false without
// touching the menu, and a confirmation that does not come makes caixa set `perdido`.
bool SaiDoPrograma(Operador& op) {
    if (op.perdido) return false;
    op.programa.menu({QStringLiteral("Sair")});
    if (!op.caixa(QStringLiteral("Confirma Saída do Sistema ?"), QStringLiteral("Sim"))) return false;
    if (!op.programa.esperaFim(30000)) {
        op.nota(QStringLiteral("o programa não terminou depois de \"Sair\""));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- a new shop

const QList<ProdutoLoja>& ProdutosDaLoja() {
    // Covers the three kinds of tax used here: "Tributado" at 7, 18 and 12, "Isento" and "Subst.
    // Tributária", both with rate 0. CadastraProduto types these texts as they stand and picks the
    // tax by its text, so each tax name has to match an item of the form's list exactly.
    static const QList<ProdutoLoja> produtos{
        {QStringLiteral("000123"), QStringLiteral("ARROZ 5KG"), QStringLiteral("UN"), QStringLiteral("25,88"),
         QStringLiteral("Tributado"), QStringLiteral("7")},
        {QStringLiteral("000456"), QStringLiteral("SABAO EM BARRA"), QStringLiteral("UN"),
         QStringLiteral("1,99"), QStringLiteral("Tributado"), QStringLiteral("18")},
        {QStringLiteral("000789"), QStringLiteral("QUEIJO COLONIAL"), QStringLiteral("KG"),
         QStringLiteral("32,90"), QStringLiteral("Isento"), QStringLiteral("0")},
        {QStringLiteral("000321"), QStringLiteral("REFRIGERANTE 2L"), QStringLiteral("UN"),
         QStringLiteral("8,49"), QStringLiteral("Subst. Tributária"), QStringLiteral("0")},
        {QStringLiteral("000654"), QStringLiteral("OLEO 900ML"), QStringLiteral("UN"), QStringLiteral("7,35"),
         QStringLiteral("Tributado"), QStringLiteral("12")},
    };
    return produtos;
}

namespace {} // namespace

void CadastraTipoDePagamento(Operador& op, const QString& tipo) {
    op.programa.menu(
        {QStringLiteral("Cadastros"), QStringLiteral("Referenciais"), QStringLiteral("Tipos de Pagamento")});
    op.clica(QStringLiteral("Bbtn_incluir"));
    if (op.foco(QStringLiteral("DBEdit_texto"))) {
        op.teclas(tipo);
        op.clica(QStringLiteral("Bbtn_grava"));
        // The focus returning to the include button shows that the record was taken; without this
        // wait the exit click could overtake the save.
        op.foco(QStringLiteral("Bbtn_incluir"));
    }
    op.clica(QStringLiteral("Bbtn_sair"));
    op.semCaixas(300);
}

void TituloAReceber(Operador& op, const QString& nota, const QString& cliente, const QString& documento,
                    const QDate& emissao, const QDate& vencto, const QString& valor) {
    // Dates are typed as digits only: 5 March 2024 goes in as 05032024.
    const auto data = [](const QDate& d) { return d.toString(QStringLiteral("ddMMyyyy")); };
    op.programa.menu({QStringLiteral("Financeiro"), QStringLiteral("Contas a Receber")});
    if (!op.tela(QStringLiteral("TCtas_receber"))) return;
    op.clica(QStringLiteral("Incluir"));
    if (!op.foco(QStringLiteral("DBEdit_ntfiscal"))) return;
    op.teclas(nota + QStringLiteral("{Enter}"));
    // The result can be ignored here: a miss sets `perdido`, and the check on DBEdit_dtnota below
    // then ends the function.
    op.foco(QStringLiteral("DBEdit_serie"));
    op.teclas(QStringLiteral("{Enter}"));
    op.foco(QStringLiteral("DBEdit_cliente"));
    op.teclas(cliente + QStringLiteral("{Enter}"));
    op.clica(QStringLiteral("DBEdit_documento"));
    op.teclas(documento + QStringLiteral("{Enter}"));
    if (!op.foco(QStringLiteral("DBEdit_dtnota"))) return;
    op.teclas(QStringLiteral("{Home}") + data(emissao) + QStringLiteral("{Enter}"));
    op.foco(QStringLiteral("DBEdit_vencto"));
    op.teclas(QStringLiteral("{Home}") + data(vencto) + QStringLiteral("{Enter}"));
    op.foco(QStringLiteral("DBEdit_valor"));
    op.teclas(valor + QStringLiteral("{Enter}"));
    if (!op.pastaFotos.isEmpty()) op.programa.foto(op.pastaFotos + QStringLiteral("/titulo.png"));
    op.clica(QStringLiteral("bbtn_grava"));
    op.semCaixas(500);
    SaiDaTela(op, QStringLiteral("TCtas_receber"));
    op.semCaixas();
}

// Starts a new record on the open screen. The code goes to wherever the click left the focus, and
// true means that the form accepted it and moved on to `primeiro`.
bool Incluir(Operador& op, const QString& codigo, const QString& primeiro) {
    op.clica(QStringLiteral("Incluir"));
    op.teclas(codigo + QStringLiteral("{Enter}"));
    return op.foco(primeiro);
}

// The wait for the include button ensures that the save is over before the caller starts another
// record or leaves the screen.
void Grava(Operador& op) {
    op.clica(QStringLiteral("Grava"));
    op.foco(QStringLiteral("Bbtn_incluir"));
}

void SaiDaTela(Operador& op, const QString& tela) {
    op.clica(QStringLiteral("Sair"));
    // The screen has closed once its name is gone from the list of open ones. Waiting for that
    // keeps the next menu choice from reaching a program still closing the old screen.
    op.programa.espera([&tela](const QJsonObject& s) {
        for (const QJsonValue& t : s.value(QStringLiteral("telas")).toArray())
            if (t.toObject().value(QStringLiteral("nome")).toString() == tela) return false;
        return true;
    });
}

namespace {

// Declared ahead for CadastraLoja; the definition stands with the fiscal readings near the end.
bool telaDaImpressora(Operador& op);

} // namespace

// Expects the product screen to be open already and leaves it open, so several products can be
// entered in one visit.
void CadastraProduto(Operador& op, const ProdutoLoja& prod) {
    if (!Incluir(op, prod.codigo, QStringLiteral("DBEdit_NOME"))) return;
    // A new product opens on the sub-page used last.
    op.clica(QStringLiteral("1 Principal"));
    op.preenche(QStringLiteral("DBEdit_NOME"), prod.nome);
    op.preenche(QStringLiteral("DBEdit_GRUPO"), prod.grupo);
    op.preenche(QStringLiteral("DBEdit_FORNECEDOR"), prod.fornecedor);
    op.preenche(QStringLiteral("DBEdit_UNIDADE"), prod.unidade);
    // The optional values are typed only when given; otherwise the form keeps its own.
    if (!prod.ativo.isEmpty()) op.preenche(QStringLiteral("DBEdit_MESES_GRNT"), prod.ativo);
    op.clica(QStringLiteral("3 Preços"));
    op.preenche(QStringLiteral("DBEdit_PRECO_VEND"), prod.preco);
    if (!prod.prazo.isEmpty()) op.preenche(QStringLiteral("DBEdit_PRECO_VEND2"), prod.prazo);
    op.preenche(QStringLiteral("DBEdit_UF"), QStringLiteral("SC"));
    op.preenche(QStringLiteral("DBEdit_PERC_ICM"), prod.icms);
    if (!prod.situacao.isEmpty()) {
        // Four backspaces from the end remove a value of up to four characters that the form has
        // filled in; preenche would type from the start with the old text still there.
        op.clica(QStringLiteral("DBEdit_COD_STRIB"));
        op.teclas(QStringLiteral("{End}{Bs}{Bs}{Bs}{Bs}") + prod.situacao);
    }
    escolhe(op, QStringLiteral("DBComboBox_TRIBUTO"), prod.tributo);
    Grava(op);
}

// Fills an empty shop through the program's own screens. Group and supplier come before the
// products, because each product form names both. If a screen fails to open, `perdido` is set and
// the remaining blocks skip their typing.
void CadastraLoja(Operador& op, const QString& porta) {
    Programa& p = op.programa;
    // The counter's cash account and history come with the first start.
    p.menu(
        {QStringLiteral("Cadastros"), QStringLiteral("Referenciais"), QStringLiteral("Grupo de Produtos")});
    // The short circuit keeps Incluir from typing a code when the screen did not come up.
    if (op.tela(QStringLiteral("Tgrupo_prods")) &&
        Incluir(op, QStringLiteral("1"), QStringLiteral("DBEdit_DESCRICAO"))) {
        op.teclas(QStringLiteral("MERCEARIA"));
        Grava(op);
    }
    SaiDaTela(op, QStringLiteral("Tgrupo_prods"));

    p.menu({QStringLiteral("Cadastros"), QStringLiteral("Fornecedores")});
    if (op.tela(QStringLiteral("Tcad_forn")) &&
        Incluir(op, QStringLiteral("1"), QStringLiteral("DBEdit_NOME"))) {
        op.teclas(QStringLiteral("DISTRIBUIDORA SUL"));
        Grava(op);
    }
    SaiDaTela(op, QStringLiteral("Tcad_forn"));

    p.clica(QStringLiteral("Produtos"));
    if (op.tela(QStringLiteral("Tcad_produto"))) {
        // One visit serves all products: Grava ends with the focus on the include button, ready
        // for the next.
        for (const ProdutoLoja& prod : ProdutosDaLoja())
            CadastraProduto(op, prod);
    }
    SaiDaTela(op, QStringLiteral("Tcad_produto"));

    p.menu({QStringLiteral("Cadastros"), QStringLiteral("Vendedores")});
    // Code 1 is the seller that Balcao::parcelas types at the closing, so the two have to agree.
    if (op.tela(QStringLiteral("TCad_Vend")) &&
        Incluir(op, QStringLiteral("1"), QStringLiteral("DBEdit_NOME"))) {
        op.teclas(QStringLiteral("MARIA VENDEDORA"));
        Grava(op);
    }
    SaiDaTela(op, QStringLiteral("TCad_Vend"));

    p.clica(QStringLiteral("Clientes"));
    if (op.tela(QStringLiteral("TCad_Clientes")) &&
        Incluir(op, QStringLiteral("1"), QStringLiteral("DBEdit_NOME"))) {
        op.teclas(QStringLiteral("JOSE DA SILVA"));
        op.preenche(QStringLiteral("DBEdit_ENDERECO"), QStringLiteral("RUA DAS FLORES 10"));
        op.preenche(QStringLiteral("DBEdit_CIDADE"), QStringLiteral("BLUMENAU"));
        op.preenche(QStringLiteral("DBEdit_UF"), QStringLiteral("SC"));
        Grava(op);
    }
    SaiDaTela(op, QStringLiteral("TCad_Clientes"));

    p.menu(
        {QStringLiteral("Cadastros"), QStringLiteral("Referenciais"), QStringLiteral("Forma de Pagamento")});
    if (op.tela(QStringLiteral("Tcad_fpagto")) &&
        Incluir(op, QStringLiteral("3"), QStringLiteral("DBEdit_NOME"))) {
        op.teclas(QStringLiteral("3 VEZES"));
        op.clica(QStringLiteral("Última Parcela"));
        Grava(op);
        // The terms of a payment form typed before it is first recorded are kept without its code: the
        // form is recorded first and its terms typed on it afterwards. An empty grid takes its first row
        // with the arrow down, each further one likewise.
        op.clica(QStringLiteral("Manutenção"));
        if (op.foco(QStringLiteral("DBEdit_NOME"))) {
            op.clica(QStringLiteral("wwDBGrid_prazos"));
            // Gives three rows, 0, 30 and 60, in line with the form's name "3 VEZES".
            op.teclas(QStringLiteral("{Down}0{Down}30{Down}60"));
            Grava(op);
        }
    }
    SaiDaTela(op, QStringLiteral("Tcad_fpagto"));

    p.menu({QStringLiteral("Utilitários"), QStringLiteral("Parâmetros")});
    if (op.foco(QStringLiteral("RAZAO_SOCIAL"))) {
        // The state that PrimeiroAcesso passed over is given here.
        op.preenche(QStringLiteral("UF"), QStringLiteral("SC"));
        op.clica(QStringLiteral("Grava"));
        op.clica(QStringLiteral("Sair"));
    }
    op.semCaixas();

    p.menu({QStringLiteral("Utilitários"), QStringLiteral("Ajustes do Sistema")});
    // This window is a modal form, not a message box or an MDI child, so neither tela nor ehCaixa
    // recognises it; its title does.
    if (op.programa.espera([](const QJsonObject& s) {
            return s.value(QStringLiteral("modal")).toObject().value(QStringLiteral("titulo")).toString() ==
                   QLatin1String("Ajustes do Sistema");
        })) {
        // A choice is addressed as group/option, because an option such as "Verdadeiro" occurs in
        // several groups.
        op.clica(QStringLiteral("Cupom 1/Verdadeiro: Cupom Fiscal"));
        op.clica(QStringLiteral("Mapa?/Verdadeiro"));
        op.clica(QStringLiteral("Emite Parcelas?/Falso"));
        op.clica(QStringLiteral("OK"));
    } else {
        op.nota(QStringLiteral("os ajustes do sistema não abriram"));
    }
    op.semCaixas();

    // An empty port leaves the printer's configuration untouched.
    if (!porta.isEmpty() && telaDaImpressora(op)) {
        op.clica(QStringLiteral("Configura"));
        if (op.programa.espera([](const QJsonObject& s) {
                return s.value(QStringLiteral("modal"))
                           .toObject()
                           .value(QStringLiteral("titulo"))
                           .toString() == QLatin1String("Configura Porta");
            })) {
            op.clica(porta);
            // Closes only the port choice; the configuration screen beneath it has its own "Sair",
            // clicked further down.
            op.clica(QStringLiteral("Sair"));
        } else {
            op.nota(QStringLiteral("a escolha da porta não abriu"));
        }
        op.semCaixas(300);
        op.clica(QStringLiteral("Sair"));
        op.semCaixas();
    }
}

// Needs `modelo` exactly as the list shows it, since the item is found by that text. A model that
// does not stay chosen is noted, but the screen is still left normally, so the test can go on.
void EscolheImpressora(Operador& op, const QString& modelo) {
    op.programa.menu({QStringLiteral("Utilitários"), QStringLiteral("Parâmetros")});
    if (!op.foco(QStringLiteral("RAZAO_SOCIAL"))) return;
    op.clica(QStringLiteral("Parâmetros do Sistema"));
    escolhe(op, QStringLiteral("IMPRESSORA"), modelo);
    const QString escolhido = op.programa.texto(QStringLiteral("IMPRESSORA"));
    if (escolhido != modelo) op.nota(QStringLiteral("a impressora escolhida ficou \"%1\"").arg(escolhido));
    op.clica(QStringLiteral("Sair"));
    op.semCaixas();
}

// A scale needs two settings on different screens: its model in the parameters, saved with
// "Grava", and then the switch for selling with a scale in the system's adjustments.
void EscolheBalanca(Operador& op, const QString& balanca) {
    op.programa.menu({QStringLiteral("Utilitários"), QStringLiteral("Parâmetros")});
    if (!op.foco(QStringLiteral("RAZAO_SOCIAL"))) return;
    escolhe(op, QStringLiteral("BALANCA"), balanca);
    op.clica(QStringLiteral("Grava"));
    op.clica(QStringLiteral("Sair"));
    op.semCaixas();
    op.programa.menu({QStringLiteral("Utilitários"), QStringLiteral("Ajustes do Sistema")});
    if (op.programa.espera([](const QJsonObject& s) {
            return s.value(QStringLiteral("modal")).toObject().value(QStringLiteral("titulo")).toString() ==
                   QLatin1String("Ajustes do Sistema");
        })) {
        op.clica(QStringLiteral("C/ Balança/Verdadeiro"));
        op.clica(QStringLiteral("OK"));
    } else {
        op.nota(QStringLiteral("os ajustes do sistema não abriram"));
    }
    op.semCaixas();
}

void PermiteEstoqueNegativo(Operador& op) {
    op.programa.menu({QStringLiteral("Utilitários"), QStringLiteral("Parâmetros")});
    // RAZAO_SOCIAL takes the focus when the parameters screen opens, so it serves as the sign that
    // the screen is up, even though the setting is on another page.
    if (op.foco(QStringLiteral("RAZAO_SOCIAL"))) {
        op.clica(QStringLiteral("Parâmetros do Sistema"));
        op.clica(QStringLiteral("Estoque Negativo/Sim"));
        op.clica(QStringLiteral("Sair"));
    }
    op.semCaixas();
}

// Each entry is a group/option path such as "Mapa?/Verdadeiro". They are clicked in the order
// given and confirmed together by one "OK", so of two entries for the same group the later one is
// clicked last.
void MarcaAjustes(Operador& op, const QStringList& escolhas) {
    op.programa.menu({QStringLiteral("Utilitários"), QStringLiteral("Ajustes do Sistema")});
    if (op.programa.espera([](const QJsonObject& s) {
            return s.value(QStringLiteral("modal")).toObject().value(QStringLiteral("titulo")).toString() ==
                   QLatin1String("Ajustes do Sistema");
        })) {
        for (const QString& escolha : escolhas)
            op.clica(escolha);
        op.clica(QStringLiteral("OK"));
    } else {
        op.nota(QStringLiteral("os ajustes do sistema não abriram"));
    }
    op.semCaixas();
}

void EscolheEdicao(Operador& op, const QString& edicao) {
    op.programa.menu({QStringLiteral("Utilitários"), QStringLiteral("Ajustes do Sistema")});
    if (op.programa.espera([](const QJsonObject& s) {
            return s.value(QStringLiteral("modal")).toObject().value(QStringLiteral("titulo")).toString() ==
                   QLatin1String("Ajustes do Sistema");
        })) {
        // Picks from a drop-down, so `edicao` has to be the item's full text.
        escolhe(op, QStringLiteral("Versoes"), edicao);
        op.clica(QStringLiteral("OK"));
    } else {
        op.nota(QStringLiteral("os ajustes do sistema não abriram"));
    }
    op.semCaixas();
}

// ---------------------------------------------------------------- the counter

bool Balcao::abreTela(const QString& foco) {
    // `m_tela` names the counter screen in use and decides the keys throughout this class:
    // "Venda_balcao" gets its price table chosen below, and "Venda_balcaoPelt" opens and closes a
    // coupon its own way. Other screens take the common path.
    if (m_op.perdido) return false;
    m_op.clica(QStringLiteral("Cupom"));
    if (!m_op.tela(m_tela)) return false;
    if (!m_op.foco(foco)) return false;
    // Price table 1 for the prices the product field offers (an edition's screen keeps the shop's, 1).
    if (m_tela != QLatin1String("Venda_balcao")) return true;
    m_op.teclas(QStringLiteral("{Ctrl+F1}"));
    m_op.semCaixas();
    return true;
}

bool Balcao::abreCupom() {
    // The Pelt screen has no F5: "&Abrir" is clicked.
    if (m_tela == QLatin1String("Venda_balcaoPelt"))
        m_op.clica(QStringLiteral("Bbtn_abrir"));
    else
        m_op.teclas(QStringLiteral("{F5}"));
    // The focus in the product field is where item, digitaItem and paginaFechamento expect to
    // start.
    return m_op.foco(QStringLiteral("Edit_Produto"));
}

// Goes through product, price, quantity and register button, waiting for each focus before the
// next key, because keys sent too early would land in the wrong field. The offered price is
// accepted with a bare Enter. It starts and ends in the product field, so calls can follow one
// another.
bool Balcao::item(const QString& codigo, const QString& quantidade) {
    const int antes = itensNaTela();
    m_op.teclas(codigo + QStringLiteral("{Enter}"));
    if (!m_op.foco(QStringLiteral("EditVlr"))) return false;
    m_op.teclas(QStringLiteral("{Enter}"));
    if (!m_op.foco(QStringLiteral("Edit1"))) return false;
    m_op.teclas(quantidade + QStringLiteral("{Enter}"));
    if (!m_op.foco(QStringLiteral("Bbtn_registra"))) return false;
    m_op.teclas(QStringLiteral("{Enter}"));
    if (!m_op.foco(QStringLiteral("Edit_Produto"))) return false;
    // The focus alone does not prove the sale of the item, so the grid must have grown by exactly
    // one row: with 2 before, anything but 3 is noted.
    if (itensNaTela() != antes + 1) {
        m_op.nota(QStringLiteral("o item %1 não apareceu na grade").arg(codigo));
        return false;
    }
    return true;
}

// Unlike item, types the price and does not check the grid or the way back to the product field;
// what follows the registration is left to the caller. True says only that the price field was
// reached, and a later miss shows in `perdido`.
bool Balcao::digitaItem(const QString& codigo, const QString& preco, const QString& quantidade) {
    m_op.teclas(codigo + QStringLiteral("{Enter}"));
    if (!m_op.foco(QStringLiteral("EditVlr"))) return false;
    m_op.teclas(preco + QStringLiteral("{Enter}"));
    if (m_op.foco(QStringLiteral("Edit1"))) m_op.teclas(quantidade + QStringLiteral("{Enter}"));
    if (m_op.foco(QStringLiteral("Bbtn_registra"))) m_op.teclas(QStringLiteral("{Enter}"));
    return true;
}

bool Balcao::cancelaItem(int numero, const QString& recusa) {
    m_op.clica(QStringLiteral("Cancela Itens"));
    QJsonObject e;
    // The input box is waited for directly, because foco would take it for an unexpected box and
    // answer it.
    if (!m_op.programa.espera(
            [](const QJsonObject& s) {
                return s.value(QStringLiteral("modal"))
                           .toObject()
                           .value(QStringLiteral("classe"))
                           .toString() == QLatin1String("QInputDialog");
            },
            15000, &e)) {
        m_op.nota(QStringLiteral("\"Cancela Itens\" não pediu o item"));
        m_op.semCaixas();
        return false;
    }
    m_op.teclas(QString::number(numero) + QStringLiteral("{Enter}"));
    // With `recusa` given, a box with that text has to appear. Without it, a refusal is unexpected
    // and the foco below notes it.
    if (!recusa.isEmpty() && !m_op.caixa(recusa)) return false;
    return m_op.foco(QStringLiteral("Edit_Produto"));
}

bool Balcao::cancelaVenda() {
    // Alt+C, the button's own letter (the main menu's "Cadastros" has it too).
    m_op.teclas(QStringLiteral("{Alt+C}"));
    // The same resting place that fecha ends in: no coupon open, and abreCupom may follow.
    return m_op.foco(QStringLiteral("Bbtn_abrir"));
}

bool Balcao::paginaFechamento() {
    // On the Pelt screen Enter alone closes.
    m_op.teclas(m_tela == QLatin1String("Venda_balcaoPelt") ? QStringLiteral("{Enter}")
                                                            : QStringLiteral("{F3}"));
    // The first field of the closing page; parcelas and fecha count their Enters from here.
    return m_op.foco(QStringLiteral("DBEdit_DescPerc"));
}

// Goes through the closing page only as far as the installments grid, and leaves the sale
// unfinished so that a test can work on the grid. The seller is fixed at code 1.
bool Balcao::parcelas(const QString& cliente, const QString& forma) {
    if (!paginaFechamento()) return false;
    m_op.teclas(QStringLiteral("{Enter}{Enter}{Enter}{Enter}"));
    // After a miss the remaining foco calls return false at once, so their keys are not typed into
    // the wrong field.
    if (m_op.foco(QStringLiteral("DBEdit_vlrPago"))) m_op.teclas(QStringLiteral("{Enter}"));
    if (m_op.foco(QStringLiteral("Cliente1"))) m_op.teclas(cliente + QStringLiteral("{Enter}"));
    if (m_op.foco(QStringLiteral("wwDBLCD_vendedor"))) m_op.teclas(QStringLiteral("1{Enter}"));
    if (m_op.foco(QStringLiteral("wwDBLCD_formapagto"))) m_op.teclas(forma + QStringLiteral("{Enter}"));
    return m_op.foco(QStringLiteral("wwDBGrid2"));
}

namespace {
// Raised only by the closing photo. The earlier photo of the payment form uses this value plus
// one, so both photos of a sale share a number: forma-1.png and fechamento-1.png.
int fotosDeFechamento = 0; // across the screens opened again in one day
} // namespace

// Starts in the product field with a coupon open and ends on the open button with the sale closed.
// Each field is confirmed by its focus before anything is typed; an empty text in `f` sends a bare
// Enter and leaves what the field offers.
bool Balcao::fecha(const Fechamento& f) {
    if (!paginaFechamento()) return false;
    if (!f.descontoPerc.isEmpty()) {
        // After a percent, one Enter is expected to lead straight to the amount paid; without a
        // discount, each of the four fields needs its own.
        m_op.teclas(f.descontoPerc + QStringLiteral("{Enter}"));
    } else {
        // Discount and surcharge, by percent and by value: none.
        m_op.teclas(QStringLiteral("{Enter}{Enter}{Enter}{Enter}"));
    }
    if (!m_op.foco(QStringLiteral("DBEdit_vlrPago"))) return false;
    m_op.teclas(f.pago + QStringLiteral("{Enter}"));
    if (!m_op.foco(QStringLiteral("Cliente1"))) return false;
    m_op.teclas(f.cliente + QStringLiteral("{Enter}"));
    // The result is not needed: if the notice does not come, `perdido` makes the next foco return
    // false.
    if (!f.avisoCliente.isEmpty()) m_op.caixa(f.avisoCliente);
    if (!m_op.foco(QStringLiteral("wwDBLCD_vendedor"))) return false;
    m_op.teclas(f.vendedor + QStringLiteral("{Enter}"));
    if (!m_op.foco(QStringLiteral("wwDBLCD_formapagto"))) return false;
    // The payment form being typed (a screen's help beside it), for a person to look at.
    if (!m_op.pastaFotos.isEmpty())
        m_op.programa.foto(m_op.pastaFotos + QStringLiteral("/forma-%1.png").arg(fotosDeFechamento + 1));
    m_op.teclas(f.formaPagamento + QStringLiteral("{Enter}"));
    // Only a payment form that was typed leads into the installments grid; with an empty one that
    // stop is left out.
    if (!f.formaPagamento.isEmpty()) {
        // The installments are in the grid; Tab leaves it for the payment type.
        if (!m_op.foco(QStringLiteral("wwDBGrid2"))) return false;
        m_op.teclas(QStringLiteral("{Tab}"));
    }
    // The payment type, on the screens that have one; then the closing.
    m_op.programa.espera([](const QJsonObject& s) {
        const QString foco = s.value(QStringLiteral("foco")).toObject().value(QStringLiteral("nome")).toString();
        return foco == QLatin1String("TipoPagamento") || foco == QLatin1String("BBtn_fechar2");
    });
    // The wait above accepts either field, since only some screens have a payment type. Asking
    // foco for "TipoPagamento" instead would set `perdido` on the screens without one.
    if (m_op.programa.foco() == QLatin1String("TipoPagamento")) m_op.teclas(QStringLiteral("{Enter}"));
    if (!m_op.foco(QStringLiteral("BBtn_fechar2"))) return false;
    // The closing page as the cashier sees it before finishing, for a person to look at.
    if (!m_op.pastaFotos.isEmpty())
        m_op.programa.foto(m_op.pastaFotos + QStringLiteral("/fechamento-%1.png").arg(++fotosDeFechamento));
    m_op.teclas(QStringLiteral("{Enter}"));
    // A refused discount is part of the test here: the box must come and the focus return to the
    // percent. Only the discount and the amount paid are typed again; customer, seller and payment
    // form are not, and the button is clicked directly.
    if (!f.recusaDesconto.isEmpty()) {
        if (!m_op.caixa(f.recusaDesconto) || !m_op.foco(QStringLiteral("DBEdit_DescPerc"))) return false;
        // The field's Enter took the discount back: the percent typed over with 0 leaves none, and the
        // change follows the total.
        m_op.teclas(QStringLiteral("{End}{Bs}{Bs}{Bs}{Bs}{Bs}{Bs}0{Enter}{Enter}{Enter}{Enter}"));
        if (!m_op.foco(QStringLiteral("DBEdit_vlrPago"))) return false;
        m_op.teclas(f.pago + QStringLiteral("{Enter}"));
        if (!m_op.foco(QStringLiteral("Cliente1"))) return false;
        m_op.clica(QStringLiteral("BBtn_fechar2"));
    }
    // Back on the open button the sale is finished, and the next abreCupom can follow.
    return m_op.foco(QStringLiteral("Bbtn_abrir"), 30000);
}

bool Balcao::sai() {
    // Alt+S, the button's own letter (the main menu's "Sair" has it too).
    m_op.teclas(QStringLiteral("{Alt+S}"));
    // Done only when no screen is left and nothing modal is open, so a question that holds up the
    // exit gives false once the wait runs out.
    return m_op.programa.espera([](const QJsonObject& s) {
        return s.value(QStringLiteral("telas")).toArray().isEmpty() && !s.contains(QStringLiteral("modal"));
    });
}

QString Balcao::cupomNaTela() {
    return m_op.programa.texto(QStringLiteral("lbl_cupom"));
}

// Read from the program anew at each call, so item can compare the count before and after a sale.
int Balcao::itensNaTela() {
    return int(m_op.programa.grade(QStringLiteral("wwDBGrid1")).size());
}

// ---------------------------------------------------------------- readings

namespace {

// The configuration screen is modal and is known by its object name. On failure the problem is
// noted and stray boxes are answered here, so callers have nothing to tidy up.
bool telaDaImpressora(Operador& op) {
    op.programa.menu({QStringLiteral("Utilitários"), QStringLiteral("Configura Impressora Fiscal")});
    const bool ok = op.programa.espera([](const QJsonObject& s) {
        return s.value(QStringLiteral("modal")).toObject().value(QStringLiteral("nome")).toString() ==
               QLatin1String("Config_Bematech");
    });
    if (!ok) {
        op.nota(QStringLiteral("a configuração da impressora fiscal não abriu"));
        op.semCaixas();
    }
    return ok;
}

bool leitura(Operador& op, const QString& botao, const QString& pergunta) {
    if (op.perdido || !telaDaImpressora(op)) return false;
    op.clica(botao);
    // The outcome is kept while the screen is closed, so even a question that did not come ends
    // with the exit being tried.
    const bool ok = op.caixa(pergunta, QStringLiteral("Sim"), 30000);
    // Back on the screen, nothing more asked.
    op.programa.espera([](const QJsonObject& s) {
        return s.value(QStringLiteral("modal")).toObject().value(QStringLiteral("nome")).toString() ==
               QLatin1String("Config_Bematech");
    });
    op.clica(QStringLiteral("Sair"));
    op.semCaixas();
    return ok;
}

} // namespace

// Both readings share leitura and differ only in the button and the question, whose text has to
// match the program's.
bool LeituraX(Operador& op) {
    return leitura(op, QStringLiteral("Leitura X"), QStringLiteral("Confirma execução de Leitura X ?"));
}

// On a Brazilian fiscal printer a Redução Z closes the fiscal day, so it belongs after the day's
// sales, whereas a Leitura X only reports.
bool ReducaoZ(Operador& op) {
    return leitura(op, QStringLiteral("Redução Z"), QStringLiteral("Confirma execução de Redução Z ?"));
}

} // namespace testsupport
