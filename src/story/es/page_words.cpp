// The page's own words in Spanish, by the name the page's script gives each:
// everything the web page says around the game's text, from its title to its
// buttons. Like the story's, they are the source of every translation's (the
// template's "page/" entries); {braces} stand for what the page fills in.
#include "story/stories.h"

namespace es {

namespace {

constinit const PageWord words[] = {
    {"description",
     "Nubolandia, una aventura de texto corta, cómica y surrealista en español: una "
     "habitación redonda sin salida y diecinueve maneras de salir de ella."},
    {"summary", "Una aventura de texto corta, cómica y surrealista, en español."},
    {"game", "El juego"},
    {"answer", "Tu respuesta"},
    {"goOn", "Continuar"},
    {"send", "Enviar"},
    {"close", "Salir"},
    {"playAgain", "Jugar otra vez"},
    {"undo", "Deshacer"},
    {"restart", "Empezar de nuevo"},
    {"confirm", "¿Empezar de nuevo? Se perderá la partida en curso."},
    {"keepPlaying", "Seguir jugando"},
    {"ending", "Final {number} de {endings}: {title}"},
    {"found", "Finales encontrados en esta visita: {count} de {endings}."},
    {"notStored",
     "La página no guarda nada: la lista vive solo en su memoria y se borra al "
     "cerrarla o recargarla."},
    {"loadFailed", "No se ha podido cargar el juego. Recarga la página para intentarlo de nuevo."},
    {"fromDisk",
     "Abierta desde el disco, esta página no puede cargar el juego: el navegador solo "
     "lo carga de un servidor web. Sirve su carpeta, por ejemplo con esta orden en un "
     "terminal:"},
    {"thenOpen", "Luego abre {url}."},
    {"help", "Cómo se juega"},
    {"helpText",
     "Lee cada página y pulsa Continuar, Enter o cualquier punto de la pantalla para "
     "pasar a la siguiente. En cada lista de opciones, elige una: púlsala, o escribe "
     "su letra y pulsa Enter. Escribe «salir» en cualquier lista para dejar la "
     "partida. Deshacer retira tu última elección, tantas veces como quieras, y "
     "Empezar de nuevo empieza otra partida. Una partida dura unos minutos. Hay "
     "diecinueve finales, y ninguna puerta."},
    {"credits", "Créditos"},
    {"creditsText",
     "Nubolandia v{version} © 2026 Estudio Nubolandia. Es libre: cópialo, cámbialo y "
     "compártelo según la licencia MIT."},
    {"licence", "Texto de la licencia"},
    {"noScript", "Nubolandia necesita JavaScript y WebAssembly."},
    {"language", "Español"},
};

}  // namespace

constinit const std::span<const PageWord> page_words = words;

}  // namespace es
