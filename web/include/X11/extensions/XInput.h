/* Left empty on purpose: freeglut's internal headers include this X input
 * header, but the geometry code built for the page uses nothing from it. */
