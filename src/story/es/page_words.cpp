// The page's own words in Spanish, by the name the page's script gives each:
// everything the web page says around the game's text, from its title to its
// buttons. Like the story's, they are the source of every translation's (the
// template's "page/" entries); {braces} stand for what the page fills in.
#include "story/stories.h"

namespace es {

namespace {

// The names are the page script's and stay as they are; only the text is translated, as the
// template's page/ entries. The ASCII check on translations skips those entries, so a
// translation's page words may hold any character. The page fills in the braced names: «ending»
// with number 3, count 5 and endings 19 reads «Final nº 3 · 5 de 19 encontrados: », then the
// title. «diecinueve» in description and helpText is written out, while ending, found and progress
// take {endings}. formsAsWritten, formsA, formsO and formsE label the choice that decides how the
// scenes' @ endings are shown. fromDisk ends in a colon and a blank, ready for what the page puts
// after it.
constinit const PageWord words[] = {
    {"description",
     "Nubolandia, una aventura de texto corta, cómica y surrealista en español: una "
     "habitación redonda sin salida y diecinueve maneras de salir de ella."},
    {"summary", "Una aventura de texto corta, cómica y surrealista, en español."},
    {"game", "El juego"},
    {"answer", "Tu respuesta"},
    {"goOn", "Continuar"},
    {"send", "Enviar"},
    {"playAgain", "Jugar otra vez"},
    {"undo", "Deshacer"},
    {"restart", "Empezar de nuevo"},
    {"confirm", "¿Empezar de nuevo? Se perderá la partida en curso."},
    {"keepPlaying", "Seguir jugando"},
    {"ending", "Final nº {number} · {count} de {endings} encontrados: {title}"},
    {"found", "Finales encontrados en esta visita: {count} de {endings}."},
    {"notStored",
     "La página no guarda nada: la lista vive solo en su memoria y se borra al "
     "cerrarla o recargarla."},
    {"loadFailed", "No se ha podido cargar el juego. Recarga la página para intentarlo de nuevo."},
    {"fromDisk",
     "Abierta desde el disco, esta página no puede cargar el juego: el navegador solo "
     "lo carga de un servidor web. La edición en un solo archivo, a su lado, se juega "
     "desde el disco: "},
    {"help", "Cómo se juega"},
    {"helpText",
     "Lee cada página y pulsa Continuar, Enter o cualquier punto de la pantalla para "
     "pasar a la siguiente. En cada lista de opciones, elige una: púlsala, o escribe "
     "su letra y pulsa Enter. Escribe «salir» en cualquier lista para dejar la "
     "partida. Junto a Deshacer, «Cómo te habla el juego» elige si te trata con «@», "
     "como lo escribe, o en femenino, masculino o neutro. Deshacer retira tu última "
     "elección, tantas veces como quieras, y Empezar de nuevo empieza otra partida. "
     "La dirección de la página lleva tus respuestas: al recargarla, o con la "
     "dirección compartida, la partida sigue donde estaba. Una partida dura unos "
     "minutos. Hay diecinueve finales, y ninguna puerta."},
    {"credits", "Créditos"},
    {"creditsText",
     "Nubolandia v{version} © 2026 Estudio Nubolandia. Es libre: cópialo, cámbialo y "
     "compártelo según la licencia MIT."},
    {"licence", "Texto de la licencia"},
    {"noScript", "Nubolandia necesita JavaScript y WebAssembly."},
    {"language", "Español"},
    {"progress", "Finales: {count} de {endings}"},
    {"noOrigin",
     "Este marco no deja cargar el juego: le falta el permiso allow-same-origin. La "
     "edición del juego en un solo archivo se juega en cualquier marco."},
    {"formsLabel", "Cómo te habla el juego"},
    {"contentNote",
     "Aviso de contenido: el juego tiene contenido sexual, con un final en el que "
     "sufres una agresión sexual, y violencia."},
    {"locale", "es_ES"},
    {"formsAsWritten", "@, como se escribe"},
    {"formsA", "femenino (a)"},
    {"formsO", "masculino (o)"},
    {"formsE", "neutro (e)"},
};

}  // namespace

// constinit binds the array to the span declared in stories.h at compile time, so other static
// initialisers can read page_words whatever their order of initialisation.
constinit const std::span<const PageWord> page_words = words;

}  // namespace es
