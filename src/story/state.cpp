/*
 * Holds the story state; static storage starts both buffers empty.
 */
#include "story/story.h"

char es::juice_colour[text_buffer_size];
char es::crash_flag[text_buffer_size];
