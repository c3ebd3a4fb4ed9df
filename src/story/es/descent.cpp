// Descent, bus and return home: down through water and mud into a bus; waking at home.
#include "story/es/scenes.h"

namespace es {

// Reached from sea_jump in mattress_fall.cpp. Seven pages take the reader through water and mud,
// out of the mud under a yellow sky and down into the bus, and only then does the menu appear. Its
// options lead to bus_stop, driver, kiss and window. The d label spans two strings, so an option
// label may hold several lines. As in every menu in these files, fallback names the scene itself.
constinit const Scene descent = {
    .id = "descent",
    .pages = {
        {
            "Sigues hundiéndote en el agua durante minutos, con la paciencia de un ancla.",
            "No hay rastro de vida por ninguna parte: ni algas, ni medusas, ni un",
            "triste pez que te mire con cara de pez. La luz apenas llega a estas",
            "profundidades, y hacia abajo todo es oscuro, como el fondo de un bolso.",
        },
        {
            "De repente tus pies tocan algo. Algo más blando que sólido, como barro,",
            "en el que te hundes hasta la cintura con un chof muy poco elegante.",
            "A este paso, el barro no tardará en tragarte enter@, y sin masticar siquiera.",
        },
        {
            "Ya estás completamente hundid@ en el barro, en la más absoluta oscuridad,",
            "y sin embargo sigues respirando, cosa que a estas alturas (o bajuras) ya",
            "no te molestas en cuestionar. El barro te hace unas cosquillas rarísimas",
            "en las orejas y en los sobacos, y tú sigues bajando con una risita tonta.",
        },
        {
            "Después de horas de descenso por el barro, aburrid@ de tu propia compañía",
            "y con unas ganas enormes de llegar a alguna parte, a la que sea, pisas por",
            "fin algo sólido. Sólido del bueno: roca, una roca irregular, llena de",
            "bultos y aristas, pero sobre la que se puede caminar como la gente normal.",
            "Lo malo es que sigue tan oscuro que parpadear o no da exactamente igual.",
        },
        {
            "Mientras te preguntas hacia dónde tirar, el barro empieza a revolverse a",
            "tu alrededor: turbulencias, remolinos y corrientes que te arrastran de un",
            "lado a otro como a un calcetín en la lavadora. De pronto ya no hay suelo",
            "que pisar. Vuelves a hundirte y, sin previo aviso, sales del barro por",
            "debajo, como de una nube, y te encuentras cayendo por un cielo de un",
            "amarillo pálido, color natillas. Allá abajo se extiende una ciudad que",
            "no reconoces, y que tampoco parece reconocerte a ti.",
        },
        {
            "Ya cerca del suelo, caes entre los edificios y ves pasar las ventanas como",
            "fotogramas: gente en sus oficinas fingiendo que trabaja, gente haciendo las",
            "tareas de la casa, un señor planchando corbatas, otros tirados en el sofá",
            "viendo la televisión, que hoy, por lo visto, es más interesante que tú.",
        },
        {
            "Cuando estás a punto de aterrizar en mitad de la calle, pasa un autobús",
            "urbano y lo atraviesas por el techo como un fantasma, sin romper nada,",
            "hasta quedar sentad@ con suavidad en uno de sus asientos. El autobús va",
            "bastante vacío, y nadie se fija en tu extraordinaria llegada, ni el chófer.",
        },
    },
    .menu = {
        .header = " Opciones:",
        .options = {
            {"b", &bus_stop, {"bajarte en la próxima parada"}},
            {"m", &driver, {"matar al conductor"}},
            {"d", &kiss, {"darle un beso en plena boca a una persona joven y muy atractiva",
                          "que está sentada no muy lejos de ti"}},
            {"r", &window, {"romper el cristal y tirarte por la ventanilla"}},
        },
        .fallback = &descent,
    },
};

// The b choice ends at once, because the bus stop turns out to be two streets from home. It
// carries no action and no then.
constinit const Scene bus_stop = {
    .id = "bus_stop",
    .pages = {
        {
            "Te bajas en la próxima parada y, para tu sorpresa, estás a dos calles de",
            "tu casa, en tu ciudad de toda la vida, aunque desde dentro del autobús",
            "parecía otra muy distinta. Será cosa de las ventanillas, que iban sucias.",
        },
    },
    .ending = "Eran las ventanillas",
};

// Reached from the m option. Its second page refers back to the young passenger offered in
// descent's d option. If that option's wording changes, this text has to be checked too.
constinit const Scene driver = {
    .id = "driver",
    .pages = {
        {
            "Te pones en pie y resulta que llevas en la mano derecha un gran sable de",
            "acero, muy bien afilado, que no recuerdas haber traído. No haces",
            "preguntas. Corres hacia la parte delantera del autobús y, de un solo tajo",
            "rápido, decapitas al conductor, que ni siquiera había llegado a mirarte.",
            "La sangre salpica las ventanillas cercanas y, cómo no, el salpicadero.",
        },
        {
            "Te das la vuelta hacia los pasajeros, quizá para dar alguna explicación,",
            "y ves que la persona joven y atractiva a la que podrías haber besado te",
            "está apuntando con una pistola. Antes de que puedas decir esta boca es",
            "mía, e incluso antes de que el autobús, ya sin nadie al volante, se",
            "estrelle contra algo, te mete una bala justo entre los ojos. El conductor,",
            "mira por dónde, no va a ser el único muerto que viaje a bordo.",
        },
    },
    .ending = "Sable contra pistola",
};

// Two pages: the kiss and the slap on the bus, then the return home with the mark of the slap
// still on the cheek. It closes with an ending rather than a then, so unlike window it does not
// lead to home_bed.
constinit const Scene kiss = {
    .id = "kiss",
    .pages = {
        {
            "Caminas tan tranquil@ hacia la persona elegida, como quien va a preguntar",
            "la hora. Y, antes de que le dé tiempo a reaccionar, le plantas un beso",
            "de lleno en los labios, así, sin más.",
            "Durante unos segundos no ocurre nada. Luego te aparta la cabeza con las dos",
            "manos, te mira fijamente a los ojos, muy seri@... y te devuelve un beso",
            "todavía más largo que el tuyo, de los que empañan los cristales.",
            "Cuando por fin termina, vuelve a apartarte, toma impulso y te suelta una",
            "bofetada sonora y contundente: ahora sí que se fija en ti hasta el chófer.",
        },
        {
            "En ese mismo instante desapareces del autobús y reapareces donde empezó",
            "todo: en casa, ante el ordenador, jugando la partida que dabas por perdida.",
            "La cara ya no te duele. A lo mejor lo has soñado todo, piensas: un sueño",
            "muy raro y con mucho barro. Pero cuando vas al cuarto de baño y te miras",
            "en el espejo, tienes la mejilla roja justo donde aterrizó la bofetada, con",
            "los cinco dedos bien marcados. Sueño o no, la mano era de verdad.",
        },
    },
    .ending = "Un beso, cinco dedos",
};

// The only scene in these files whose then carries an action: it moves to home_bed with pause set
// and passes {crash_flag, "1"}, the same pair home_bed names under only_if. The race circuit
// described here is what home_news later reports on, so the two texts have to agree.
constinit const Scene window = {
    .id = "window",
    .pages = {
        {
            "Rompes el cristal de la ventanilla ante la mirada atónita de los pasajeros",
            "y te tiras a la calle. La caída duele un poco, pero por suerte llevas puesto",
            "un casco que hace un momento no tenías. Y resulta que no estás en ninguna",
            "calle de ninguna ciudad, sino en plena pista de un circuito de carreras,",
            "donde un bólido viene derecho hacia ti a más de trescientos por hora y te",
            "arrolla de frente. Menos mal que llevabas casco.",
        },
    },
    .then = {.next = &home_bed, .pause = true, .action = {crash_flag, "1"}},
};

// Reached from window, which passes {crash_flag, "1"}, and from attendant_blend, which passes
// nothing. It names that pair in only_if. It is the only scene in these files that combines a
// then, leading to home_news with pause set, with an ending title.
constinit const Scene home_bed = {
    .id = "home_bed",
    .pages = {
        {
            "De buenas a primeras, sin explicación alguna, estás tumbad@ en la cama de tu",
            "habitación, en tu casa, mirando el techo de siempre y su mancha de siempre.",
            "Quizá todo haya sido un sueño, pero ¿desde cuándo dejan agujetas los sueños?",
        },
    },
    .only_if = {crash_flag, "1"},
    .then = {.next = &home_news, .pause = true},
    .ending = "Un sueño con agujetas",
};

// Reached through home_bed's then. Its second page reports a racing driver thrown from his car,
// echoing the crash on the circuit in window. It closes the story with its own ending title.
constinit const Scene home_news = {
    .id = "home_news",
    .pages = {
        {
            "Sales de la cama y enciendes el televisor: lo más normal que has hecho hoy.",
        },
        {
            "En las noticias deportivas no hablan de otra cosa: el accidente mortal del",
            "campeonato de carreras. El piloto que estaba a punto de ser campeón del mundo",
            "ha salido despedido del coche a toda velocidad. Por si acaso, apagas la tele.",
        },
    },
    .ending = "Noticia de última vuelta",
};

}  // namespace es
